#pragma once
#include <QString>

// The folder the program runs from: the executable's folder, unless a test
// (or the start-up code) has set another one.
QString programFolder();
void setProgramFolder(const QString& folder);

// programFolder() joined with a relative name ("DataSet/Company.dat").
QString programPath(const QString& relative);
