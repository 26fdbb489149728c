// The window the view builds around a small editor's own fields: which
// controls the layout asks for, their Tab order, and where their clicks go.

#include "media/common/ui/MediaEditorView.h"
#include "support/ScriptedDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three columns (mark, serial, key); the key is the one field that matters.
class TinyEditor : public MediaRecordEditor {
public:
    // These values identify the fields in declareField, bindField and tabFields, so the editor and
    // its window have to use the same ones.
    enum Field { txtKey, txtNote };
    TinyEditor()
    {
        declareField(txtKey, QStringLiteral("txtKey"));
        declareField(txtNote, QStringLiteral("txtNote"));
    }
    bool CheckInput() override
    {
        // Only an empty key is refused, and txtKey is passed along as the field at fault; txtNote
        // may hold anything.
        return fieldText(txtKey).isEmpty() ? fail(QStringLiteral("key?"), txtKey) : true;
    }
    void SaveFile() override
    {
        // Nothing is written to disk. The counter shows that the command arrived, and the name
        // given to SavedAs turns up in the window title as "Tiny - tiny.txt".
        ++saves;
        SavedAs(QStringLiteral("tiny.txt"));
    }
    int saves = 0;

protected:
    int columnCount() const override { return 3; }
    // The column numbers must match the order of the list in recordFromFields: mark 0, serial 1,
    // key 2.
    int serialColumn() const override { return 1; }
    int sortKeyColumn() const override { return 2; }
    int listColumnCount() const override { return 3; }
    // The arguments swap here: the list asks by column then record, while m_RecData takes record
    // then column.
    QString listCellText(int column, int record) const override { return m_RecData.cell(record, column); }
    QString captionPrefix() const override { return QStringLiteral("Tiny - "); }
    QString initialCaption() const override { return QStringLiteral("Tiny"); }
    void loadControls() override {}
    QStringList recordFromFields(Command) const override
    {
        // A new record starts with an empty mark. The note has no column, so its text is not kept
        // in the record.
        return {QString(), serialCaption(), fieldText(txtKey)};
    }
    void showRecordFields(int record) override
    {
        // Reverses recordFromFields for columns 2 and 1; txtNote is left as it was.
        setFieldText(txtKey, m_RecData.cell(record, 2));
        setSerialCaption(m_RecData.cell(record, 1));
    }
};

class TinyWindow : public MediaEditorView {
public:
    // The layout is taken by value because the constructor fills in its list and totals before
    // building from it.
    TinyWindow(const std::shared_ptr<TinyEditor>& ed, MediaEditorLayout layout)
        : MediaEditorView(ed, nullptr)
    {
        auto* edit = new QHBoxLayout;
        // Binding order is key then note, which is also the Tab order the standard layout test
        // expects.
        for (int f : {TinyEditor::txtKey, TinyEditor::txtNote}) {
            auto* box = new QLineEdit(this);
            bindField(f, box);
            edit->addWidget(box);
        }
        layout.list = {{0, QStringLiteral("*"), Qt::AlignHCenter, 20},
                       {1, QStringLiteral("序號"), Qt::AlignHCenter, 50},
                       {2, QStringLiteral("鍵"), Qt::AlignLeft, 80}};
        // The count lambda keeps this raw pointer, so the editor must live as long as the window's
        // totals are read.
        const TinyEditor* e = ed.get();
        layout.totals = {
            MediaEditorLayout::Total::caption(QStringLiteral("共"), QColor(0, 0, 255)),
            MediaEditorLayout::Total::count(QStringLiteral("lblCount"), QColor(0, 0, 255),
                                            [e] { return QString::number(e->m_NextSerial - 1); }),
        };
        // The fields are bound and the layout is complete before the window is built, and the
        // editor is opened only once its controls exist.
        buildStandardWindow(edit, layout);
        openEditor();
    }
    int prints = 0;
    void cmdPrint_Click() override { ++prints; }
};

// A layout as a remittance-like editor states it: no 插入, its own captions
// for two file commands, a button of its own, the fields in another order.
MediaEditorLayout variantLayout()
{
    MediaEditorLayout layout;
    layout.removeButton(QStringLiteral("cmdInsert"));
    layout.setCaption(QStringLiteral("cmdNewFile"), QStringLiteral("開新檔案"));
    layout.setCaption(QStringLiteral("cmdSaveFile"), QStringLiteral("存檔"));
    layout.buttons.append({QStringLiteral("cmdExtra"), QStringLiteral("其他")});
    // The reverse of the binding order, so a passing test shows that the order came from the
    // layout.
    layout.tabFields = {TinyEditor::txtNote, TinyEditor::txtKey};
    return layout;
}

struct MediaEditorViewTest : ::testing::Test {
    ScriptedDialogs dialogs;
    std::shared_ptr<TinyEditor> ed = std::make_shared<TinyEditor>();
    std::unique_ptr<TinyWindow> w;

    void open(const MediaEditorLayout& layout)
    {
        w = std::make_unique<TinyWindow>(ed, layout);
        w->show();
    }
    ~MediaEditorViewTest() override
    {
        // Clearing the flag first means that a test ending with unsaved records does not carry
        // them into the window's teardown.
        ed->m_IsDirty = false;
        w.reset();
    }
    template <class T = QWidget> T* child(const char* name) const
    {
        // Searches the whole window by object name and gives null when nothing matches, which is
        // how the tests check that a button was left out.
        return w->findChild<T*>(QLatin1String(name));
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(name);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // "name caption" of every Tab stop, in Tab order from the first.
    QStringList tabChain(QWidget* first) const
    {
        QStringList out;
        QWidget* c = first;
        do {
            // The focus chain also links widgets that Tab skips, so these are filtered out. The
            // chain is a ring, and the walk ends when it is back at first, which must not be null.
            if (w->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus)) {
                auto* b = qobject_cast<QPushButton*>(c);
                out << (b ? c->objectName() + ' ' + b->text() : c->objectName());
            }
            c = c->nextInFocusChain();
        } while (c != first);
        return out;
    }
};

TEST_F(MediaEditorViewTest, TheStandardLayoutGivesTheTenButtonsAfterTheFields)
{
    open(MediaEditorLayout());
    EXPECT_EQ(tabChain(child("txtKey")),
              QStringList({"txtKey", "txtNote", "cmdAdd 新增", "cmdInsert 插入", "cmdDelete 刪除",
                           "cmdUpdate 修改", "cmdCancel 取消", "cmdPrint 列印", "cmdNewFile 清除",
                           "cmdOpenFile 開啟舊檔", "cmdSaveFile 儲存檔案", "cmdExit 離開"}));
    EXPECT_EQ(child("lblNotes"), nullptr);
}

TEST_F(MediaEditorViewTest, TheLayoutChoosesButtonsCaptionsAndFieldOrder)
{
    open(variantLayout());
    EXPECT_EQ(tabChain(child("txtNote")),
              QStringList({"txtNote", "txtKey", "cmdAdd 新增", "cmdDelete 刪除", "cmdUpdate 修改",
                           "cmdCancel 取消", "cmdPrint 列印", "cmdNewFile 開新檔案",
                           "cmdOpenFile 開啟舊檔", "cmdSaveFile 存檔", "cmdExit 離開", "cmdExtra 其他"}));
    EXPECT_EQ(child("cmdInsert"), nullptr);

    // The rows every window has, whatever its layout; none of them a Tab stop.
    const std::pair<const char*, const char*> fixed[] = {
        {"cmdRefresh", "重新整理"}, {"cmdPrevious", "上一頁"}, {"cmdNext", "下一頁"}, {"cmdUnDelete", "取消刪除"}};
    for (const auto& [name, caption] : fixed) {
        QPushButton* b = child<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << name;
    }
    EXPECT_EQ(child<QLabel>("lblSerial")->text(), "1");
    QLabel* mark = child<QLabel>("lblDelete");
    EXPECT_EQ(mark->text(), "已刪除");
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(mark->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The window has been shown by now, so false here means that the label itself is hidden.
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(w->header(2)->text(), "鍵");
}

TEST_F(MediaEditorViewTest, ClicksReachTheModelAndTheWindow)
{
    open(variantLayout());
    child<QLineEdit>("txtKey")->setText(QStringLiteral("k1"));
    click("cmdAdd");
    EXPECT_EQ(ed->m_NextSerial, 2);
    // cell takes column then row: this is the key column of the first record.
    EXPECT_EQ(w->cell(2, 0)->text(), "k1");
    EXPECT_EQ(child<QLabel>("lblCount")->text(), "1");   // the totals read the model

    // Clicking the serial cell picks the record that the delete then acts on.
    QTest::mouseClick(w->cell(1, 0), Qt::LeftButton);
    click("cmdDelete");
    // Deleting only marks the record; its row stays in the list and can be picked again to restore
    // it.
    EXPECT_EQ(w->cell(0, 0)->text(), "*");
    QTest::mouseClick(w->cell(1, 0), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>("lblDelete")->isVisible());
    click("cmdUnDelete");
    EXPECT_EQ(w->cell(0, 0)->text(), "");

    click("cmdPrint");
    EXPECT_EQ(w->prints, 1);
    click("cmdSaveFile");
    EXPECT_EQ(ed->saves, 1);
    EXPECT_EQ(w->windowTitle(), "Tiny - tiny.txt");

    // 開新檔案 is the model's clear under its new caption.
    dialogs.answer(MsgResult::Yes);
    // The answer is set beforehand because the question comes up while the click is still being
    // handled.
    click("cmdNewFile");
    EXPECT_EQ(ed->m_NextSerial, 1);
    // The count is m_NextSerial - 1, so a cleared model with next serial 1 shows 0.
    EXPECT_EQ(child<QLabel>("lblCount")->text(), "0");

    // 離開 closes, and the close question's Yes runs the save command.
    child<QLineEdit>("txtKey")->setText(QStringLiteral("k2"));
    // The new record leaves something unsaved, which makes the exit ask its question.
    click("cmdAdd");
    dialogs.answer(MsgResult::Yes);
    click("cmdExit");
    // One save came from cmdSaveFile earlier, the second from answering Yes on closing.
    EXPECT_EQ(ed->saves, 2);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
