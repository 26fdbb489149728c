// Save and open of a 10,000-record batch debit/credit file through its
// editor (BatchDcEditor), with dialogs that answer at once, each beside the
// floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "ObtdtaBenchRecord.h"
#include "media/debitcredit/BatchDcEditor.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .editor = MediaFileBench::editorOf<BatchDcEditor>([](BatchDcEditor& e) {
            e.setFieldText(BatchDcEditor::txtCustID, QStringLiteral("AB123"));
        }),
        .record = obtdtaBenchRecord,
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
