#pragma once
// A media editor window on its editor. The editor outlives the window: the
// main window keeps one State per window kind and makes every new window on
// it, so a window closed and opened again loads afresh while the editor's
// members (the dirty flag among them) keep their values. A window states only
// its own: its name, its bound fields and layout, and its listing.
//
//     class frmFIS4 : public MediaEditorWindow<AuthEditor> {
//         Q_OBJECT
//     public:
//         explicit frmFIS4(std::shared_ptr<AuthEditor> editor = std::make_shared<AuthEditor>(),
//                          QWidget* parent = nullptr);
//         explicit frmFIS4(State& state, QWidget* parent = nullptr) : frmFIS4(state.editor, parent) {}
//         ...
//     };
//
// `View` is the view the window builds on (MediaEditorView or one derived
// from it).

#include "media/common/ui/MediaEditorView.h"

#include <memory>

template <class Editor, class View = MediaEditorView>
class MediaEditorWindow : public View {
public:
    struct State {
        std::shared_ptr<Editor> editor = std::make_shared<Editor>();
    };

    Editor& state() const { return *state_; }

protected:
    MediaEditorWindow(const QString& name, std::shared_ptr<Editor> editor, QWidget* parent)
        : View(editor, parent), state_(std::move(editor))
    {
        this->setObjectName(name);
    }

    const std::shared_ptr<Editor> state_;
};
