#pragma once
// The fixed-width layouts of the five files of the DataSet folder, written
// once as data: each field's key, its place in the line and how a writer
// fits it. Company.dat, Employee.dat, Customer.dat and FCust.dat count Big5
// bytes; FeeAmt.dat counts characters.

#include <QChar>
#include <QList>
#include <QString>

namespace DataSetLayout {

struct Field {
    QString key;     // field name in the record ("EmpName")
    int begin;       // 1-based first position in the line
    int size;        // bytes in the line (characters in FeeAmt.dat)
    int width;       // characters handed to PadField
    bool wide;       // widened to full width, filled with U+3000
    bool upper;      // upper-cased before fitting
    QChar side;      // 'L' left-justified, 'R' right-justified
    QChar fill;      // ' ', U+3000 or '0'
    QString label;   // the caption a user knows the field by
};

struct Layout {
    QString fileName;       // "Employee.dat"
    int lineSize;           // bytes (characters in FeeAmt.dat)
    bool countsCharacters;  // FeeAmt.dat
    QList<Field> fields;
};

const Layout& company();     // 119 bytes
const Layout& companyOld();  // 108 bytes: read only, written back as company()
const Layout& employee();    // 227 bytes
const Layout& customer();    // 239 bytes
const Layout& fcust();       // 504 bytes
const Layout& feeAmt();      // 25 characters

} // namespace DataSetLayout
