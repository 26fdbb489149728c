#pragma once
#include <QWidget>

class QPdfDocument;
class QPdfView;

// The manual viewer: GuideLine.pdf from the program's folder, in a separate
// top-level window shown modeless beside the main window.
class frmNavigate : public QWidget {
    Q_OBJECT
public:
    explicit frmNavigate(QWidget* parent = nullptr);

    QPdfView* wb = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void sizeViewer();

    QPdfDocument* document_ = nullptr;
};
