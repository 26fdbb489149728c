#include <QApplication>
#include <cstring>
#include <gmock/gmock.h>
#include <memory>

// Leak suppressions built into the window tests: ctest hands the discovered
// tests only the first of their environment variables, so LSAN_OPTIONS does
// not reach them. Allocations that system libraries and Qt keep for the
// process lifetime (same list as lsan.supp).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libQt6Gui\n"
           "leak:QScroller::grabGesture\n"
           "leak:QPdfPageRenderer::setRenderMode\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Listing the tests needs no windows (and may run without a display).
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
