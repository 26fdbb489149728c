// The 新增 that fills the table leaves the check-collection and the batch
// transfer editors in the row-click state, 取消 enabled; 取消 then gives the
// full state.

#include "BcidtaSupport.h"
#include "TransferSupport.h"

namespace {

// Each editor's own fixture, run as a plain object for the shared steps.
template <class Fixture>
struct FullTable : Fixture {
    void TestBody() override {}
    void run()
    {
        this->ed.setSettings(10, QStringLiteral("20261217"));
        this->ed.FormOpen();
        for (int i = 0; i < 10; ++i) this->add();
        EXPECT_EQ(this->ed.m_NextSerial, 11);
        const RecordButtons rowClick{false, true, true, true, true};   // no 插入 button here
        EXPECT_EQ(this->ed.buttons(), rowClick);
        EXPECT_EQ(this->ed.highlightRow(), 7);
        this->ed.cmdCancel_Click();
        const RecordButtons full{false, false, true, true, false};
        EXPECT_EQ(this->ed.buttons(), full);
    }
};

TEST(FullTableState, CheckCollection) { FullTable<BcidtaTest::EditorFixture>().run(); }
TEST(FullTableState, BatchTransfer) { FullTable<TransferTest::EditorFixture>().run(); }

} // namespace
