#pragma once
// The thin Qt side of a media record editor: mirrors a MediaRecordEditor
// (edit fields, the eight-row list with its highlight, the record buttons,
// the serial and delete labels, the caption) and forwards the user's typing,
// clicks and closing to it. Each editor window derives from it, builds its
// edit area and totals, and binds its controls to the model's fields.
//
// Control names: the header labels are "lblTable_<index>", the list cells of
// column array lblTable<c> are "lblTable<c>_<row>" (row 0..7), every other
// control carries its own name.

#include "media/common/MediaRecordEditor.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

protected:
    MediaEditorView(std::shared_ptr<MediaRecordEditor> model, QWidget* parent);

    struct ListColumn {
        int index;               // lblTable index
        QString header;
        Qt::Alignment alignment;
        int width;               // pixels
    };
    // The header row over eight list rows; `columns` in screen order.
    QWidget* buildList(const QList<ListColumn>& columns);
    // A push button named `name`; tabStop false keeps it out of the Tab order.
    QPushButton* addButton(const QString& name, const QString& caption, bool tabStop = true);
    QLabel* addLabel(const QString& name, const QString& text);
    void bindField(int field, QLineEdit* box);
    void bindField(int field, QComboBox* list);
    QWidget* fieldWidget(int field) const;

    // Shows the window's first state (FormOpen); the derived window calls it
    // once its controls exist.
    void openEditor();

    // The totals line; called after every page redraw.
    virtual void showTotals() {}
    // The save that a Yes to the close question runs: the window's own save
    // command.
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
    void paintHighlight();
    void setCellColours(QLabel* label, const QColor& background, const QColor& text);

    std::shared_ptr<MediaRecordEditor> model_;
    std::vector<QWidget*> fields_;
    std::vector<QLabel*> headers_;                 // by index
    std::vector<std::vector<QLabel*>> cells_;      // [index][row]
    bool syncing_ = false;
    int paintedHighlight_ = -2;
    bool placed_ = false;
};
