#pragma once
// The thin Qt side of a media record editor: mirrors a MediaRecordEditor
// (edit fields, the eight-row list with its highlight, the record buttons,
// the serial and delete labels, the caption) and forwards the user's typing,
// clicks and closing to it. Each editor window derives from it, lays out its
// own edit fields bound to the model's fields, and has the view build the
// rest of the window from a MediaEditorLayout (buildStandardWindow).
//
// Control names: the header labels are "lblTable_<index>", the list cells of
// column array lblTable<c> are "lblTable<c>_<row>" (row 0..7), every other
// control carries its own name.

#include "media/common/MediaRecordEditor.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

// Everything of an editor window but its edit fields, as data: the serial
// row, the note, the paging row, the list, the totals line and the button
// row have one shape in every window and differ only in these values.
struct MediaEditorLayout {
    struct Column {
        int index;               // lblTable index
        QString header;
        Qt::Alignment alignment;
        int width;               // pixels
        // Keeps the button-face colours when its row is highlighted and
        // takes no click.
        bool passive = false;
    };
    // A push button of the button row; in Tab order after the edit fields.
    // The view wires the names it knows (standardButtons(), each to the
    // model's handler or the window's file command); the window wires any
    // other name itself.
    struct Button {
        QString name;
        QString caption;
    };
    // One piece of the totals line, left to right.
    struct Total {
        enum Kind { Caption, Count, Amount, Gap };
        Kind kind = Caption;
        QString name;                     // Count/Amount: the label's name
        QString text;                     // Caption: its text
        QColor colour;
        std::function<QString()> value;   // Count/Amount: read after every page redraw

        static Total caption(const QString& text, const QColor& colour);
        static Total count(const QString& name, const QColor& colour, std::function<QString()> value);
        static Total amount(const QString& name, const QColor& colour, std::function<QString()> value);
        static Total gap();
    };

    QList<Column> list;                  // screen order
    QString note;                        // lblNotes under the serial row; empty: none
    QList<Total> totals;
    QList<Button> buttons = standardButtons();
    // The edit fields in Tab order; empty: every bound field in the model's
    // field order.
    QList<int> tabFields;

    // 新增 插入 刪除 修改 取消 列印 清除 開啟舊檔 儲存檔案 離開.
    static QList<Button> standardButtons();
    void setCaption(const QString& name, const QString& caption);
    void removeButton(const QString& name);
};

class MediaEditorView : public QWidget, protected MediaEditorObserver {
    Q_OBJECT
public:
    ~MediaEditorView() override;

    MediaRecordEditor& editor() const { return *model_; }

    QLabel* cell(int column, int row) const;   // column: lblTable index
    QLabel* header(int column) const;
    QPushButton* button(const QString& name) const;

    // Closes the window as 離開 does: the MDI frame when the window sits in
    // one. Closing runs the close question.
    void closeWindow();

    // The two colours of a list cell (for tests and the listing's preview).
    static QColor normalBackground();
    static QColor highlightBackground() ;   // blue
    static QColor highlightText();          // yellow

public slots:
    // The file commands of the button row: save runs the model's save
    // command (SaveFile, by default SaveMediaFile), open its OpenMediaFile,
    // print nothing unless the window has a listing. The close question's
    // Yes runs cmdSaveFile_Click.
    virtual void cmdSaveFile_Click();
    virtual void cmdOpenFile_Click();
    virtual void cmdPrint_Click() {}
    void cmdExit_Click();

protected:
    MediaEditorView(std::shared_ptr<MediaRecordEditor> model, QWidget* parent);

    using ListColumn = MediaEditorLayout::Column;
    // The window around `editArea` (which the window filled with its own
    // bound fields): the serial row, the note, the paging row, the list, the
    // totals and the buttons, the Tab order (the fields, then the buttons),
    // the buttons' wiring and the window's key behaviour. Call once, after
    // the fields are bound and before openEditor().
    void buildStandardWindow(QLayout* editArea, const MediaEditorLayout& layout);

    // The header row over eight list rows; `columns` in screen order.
    QWidget* buildList(const QList<ListColumn>& columns);
    // A push button named `name`; tabStop false keeps it out of the Tab order.
    QPushButton* addButton(const QString& name, const QString& caption, bool tabStop = true);
    QLabel* addLabel(const QString& name, const QString& text);
    void bindField(int field, QLineEdit* box);
    void bindField(int field, QComboBox* list);
    // A box bound to `field` taking at most `maxLength` characters; with
    // `digitsOnly`, digits only.
    QLineEdit* lineEdit(int field, int maxLength, bool digitsOnly = false);
    // A list bound to `field`.
    QComboBox* combo(int field);
    // An unnamed caption.
    QLabel* label(const char* text);
    QWidget* fieldWidget(int field) const;

    // Shows the window's first state (FormOpen); the derived window calls it
    // once its controls exist.
    void openEditor();

    // The totals line; called after every page redraw. By default each
    // Count/Amount label of the layout shows its value.
    virtual void showTotals();
    // The save that a Yes to the close question runs: the window's own save
    // command (cmdSaveFile_Click).
    virtual void saveBeforeClose();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void fieldChanged(int field) override;
    void pageChanged() override;
    void stateChanged() override;
    void focusField(int field) override;
    void formLoaded() override;

private:
    QLayout* buildSerialRow();
    QLayout* buildPagingRow();
    QLayout* buildTotals(const QList<MediaEditorLayout::Total>& pieces);
    void wireButton(QPushButton* button);
    void paintHighlight();
    void setCellColours(QLabel* label, const QColor& background, const QColor& text);

    std::shared_ptr<MediaRecordEditor> model_;
    std::vector<QWidget*> fields_;
    std::vector<QLabel*> headers_;                 // by index
    std::vector<std::vector<QLabel*>> cells_;      // [index][row]
    std::vector<bool> passive_;                    // by index
    std::vector<std::pair<QLabel*, std::function<QString()>>> totals_;
    bool syncing_ = false;
    int paintedHighlight_ = -2;
    bool placed_ = false;
};
