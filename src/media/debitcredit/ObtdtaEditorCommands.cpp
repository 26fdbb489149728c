#include "media/debitcredit/ObtdtaEditorCommands.h"

#include "common/GlobalVar.h"
#include "common/TextProcs.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "media/debitcredit/ObtdtaFileLayout.h"
#include "media/debitcredit/ObtdtaListing.h"

using namespace BatchDc;

namespace {

// What the editor lends the save and open sequences.
class EditorLink : public MediaEditorLink {
public:
    explicit EditorLink(BatchDcEditor& e) : e_(e) {}

    MediaRecordTable& recordTable() override { return e_.m_RecData; }
    int nextSerial() const override { return e_.m_NextSerial; }
    bool isDirty() const override { return e_.m_IsDirty; }

    QString fileLevelValue(const QString& name) const override
    {
        if (name == ObtdtaNames::CustId) return e_.fieldText(BatchDcEditor::txtCustID);
        if (name == ObtdtaNames::Date) return e_.fieldText(BatchDcEditor::txtDate);
        if (name == ObtdtaNames::DataType) {
            const QStringList items = e_.fieldItems(BatchDcEditor::cboDataType);
            const int i = e_.fieldIndex(BatchDcEditor::cboDataType);
            return i >= 0 && i < items.size() ? items[i] : QString();
        }
        return QString();
    }

    QString dialogFileName() const override { return e_.fileName(); }
    void setDialogFileName(const QString& path) override { e_.setFileName(path); }

    bool saveChanges() override { return ObtdtaSaveFile(e_); }
    bool confirmReplace() override { return e_.ConfirmSaveChanges(); }

    void fileSaved(const QString& path) override { e_.SavedAs(path); }

    void fileOpened(const MediaOpenResult& r) override
    {
        e_.setNextSerial(r.nextSerial);
        e_.m_TopRow = 1;
        if (!r.complete) {
            // A stop keeps what was read, counted and shown; nothing else.
            e_.ShowPage(true);
            return;
        }
        const MediaRecordTable& t = e_.m_RecData;
        e_.setFieldIndex(BatchDcEditor::cboCD, t.cell(1, DebitCredit) == QLatin1String("D") ? 0 : 1);
        e_.setFieldText(BatchDcEditor::txtRemark, t.cell(1, PassbookMemo));
        e_.setFieldText(BatchDcEditor::txtDate, t.cell(1, Date));

        // The last data type whose code is the file's, else the first.
        const QStringList items = e_.fieldItems(BatchDcEditor::cboDataType);
        const QString code = TrimText(r.fileValue);
        int chosen = 0;
        for (int i = 0; i < items.size(); ++i)
            if (TrimText(items[i].left(3)) == code) chosen = i;
        if (!items.isEmpty())
            e_.setFieldIndex(BatchDcEditor::cboDataType, chosen);

        e_.ShowPage(true);
        e_.lblTable_Click(0);
        // The boxes copy into every record only when their text changes; a
        // box that already showed record 1's value copied nothing, and the
        // other records would keep the file's own code and date.
        const QString custId = t.cell(1, CustId);
        const QString date = t.cell(1, Date);
        for (int row = 2; row < e_.m_NextSerial; ++row) {
            e_.m_RecData.setCell(row, CustId, custId);
            e_.m_RecData.setCell(row, Date, date);
        }
        e_.OpenedFrom(r.fileName);
    }

private:
    BatchDcEditor& e_;
};

} // namespace

void BatchDcEditor::SaveFile()
{
    ObtdtaSaveFile(*this);
}

bool ObtdtaSaveFile(BatchDcEditor& editor)
{
    EditorLink link(editor);
    ObtdtaFileLayout layout;
    return MediaSaveFlow(link, layout).run();
}

bool ObtdtaOpenFile(BatchDcEditor& editor)
{
    EditorLink link(editor);
    ObtdtaFileLayout layout;
    return MediaOpenFlow(link, layout).run();
}

bool ObtdtaPrint(BatchDcEditor& editor)
{
    ObtdtaListingInput in;
    in.table = &editor.m_RecData;
    in.nextSerial = editor.m_NextSerial;
    in.today = g_strToday;
    in.processingDate = editor.fieldText(BatchDcEditor::txtDate);
    in.amountSumD = editor.lblAmountSumD();
    in.amountSumC = editor.lblAmountSumC();
    return PrintObtdtaListing(in, editor.m_HasZeroAmount);
}
