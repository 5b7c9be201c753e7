// The shared style panel: opening, paging with wrap-around, folding, and the
// layouts the windows give it.
#include "common/stylepanel.h"
#include "forms/design.h"
#include "forms/form.h"
#include "forms/twips.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "test_hooks.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using forms::Control;
using forms::Kind;

// Sizes are in twips. The 样式 and 折叠 buttons share one place and only one is shown at a time. The
// 样式区 frame starts hidden, holding the picture and a hidden scroll bar.
const Control kPanelDesign[] = {
    {.name = "内容", .kind = Kind::Frame, .left = 600, .top = 840, .width = 6000, .height = 1500},
    {.name = "样式", .kind = Kind::Button, .parent = "内容", .left = 120, .top = 1000, .width = 900, .height = 375},
    {.name = "折叠", .kind = Kind::Button, .parent = "内容", .left = 120, .top = 1000, .width = 900, .height = 375, .flags = forms::Hidden},
    {.name = "样式上一张", .kind = Kind::Button, .parent = "内容", .left = 1200, .top = 1000, .width = 500, .height = 375},
    {.name = "样式下一张", .kind = Kind::Button, .parent = "内容", .left = 1800, .top = 1000, .width = 500, .height = 375},
    {.name = "样式区", .kind = Kind::Frame, .left = 600, .top = 9000, .width = 6000, .height = 3000, .flags = forms::Hidden},
    {.name = "Picture1", .kind = Kind::Picture, .parent = "样式区", .left = 120, .top = 240, .width = 5000, .height = 2000},
    {.name = "VScroll1", .kind = Kind::VScroll, .parent = "样式区", .left = 5500, .top = 0, .width = 255, .height = 2000, .flags = forms::Hidden},
};
const forms::WindowSpec kPanelSpec{"样式测试窗格", "样式", 8000, 3000};

class StylePanelTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The 96 DPI hook is set before the form is built, so every twip conversion uses 15 twips
        // a pixel.
        hooks_.screenDpi(96);
        form_ = std::make_unique<forms::Form>(kPanelSpec, kPanelDesign);
        // Three pictures of different sizes (pixels): 15 twips a pixel.
        const QList<QSize> sizes{{200, 100}, {300, 150}, {100, 60}};
        QDir().mkpath(drive_ + QStringLiteral("/样式"));
        for (int i = 0; i < sizes.size(); ++i) {
            QImage img(sizes[i], QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            // The pictures are named 1.jpg to 3.jpg in the folder the tests open as D:\样式.
            ASSERT_TRUE(img.save(drive_ + QStringLiteral("/样式/%1.jpg").arg(i + 1), "JPG"));
        }
    }
    void TearDown() override
    {
        // The form is destroyed before the hooks are reset, while the DPI hook still holds.
        form_.reset();
        hooks_.reset();
        PlatformTest::TearDown();
    }
    testing_support::TestHooks hooks_;
    QWidget* c(const char* name) const { return form_->ctl(QString::fromUtf8(name)); }
    int pictureWidthPx() const { return c("Picture1")->width(); }

    std::unique_ptr<forms::Form> form_;
};

TEST_F(StylePanelTest, OpensUnderItsAnchorPagesWithWrapAroundAndFolds)
{
    int folds = 0;
    common::StylePanelLayout layout;
    // The frame goes right below 内容: 840 + 1500 = 2340 twips, taken through the same pixel round
    // trip as the code.
    layout.below = "内容";
    // The window's outer height is 1000 twips plus the frame height given to the callback.
    layout.openHeight = [](int frameHeight) { return 1000 + frameHeight; };
    layout.foldSize = [&] { ++folds; };
    common::StylePanel panel(form_.get(), layout);
    panel.connectButtons();
    ASSERT_EQ(panel.setFolder(QStringLiteral("D:\\样式")), 3);
    // Picture 0 is 100 px high, so the frame is 100 × 15 + 350 = 1850 twips high.
    panel.uShowPicture(0);
    static_cast<QAbstractButton*>(c("样式"))->click();

    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(c("样式")->isHidden());
    EXPECT_FALSE(c("折叠")->isHidden());
    EXPECT_TRUE(c("样式上一张")->isEnabled());
    EXPECT_EQ(forms::topTw(c("样式区")), forms::toTw(forms::tw(840)) + forms::toTw(forms::tw(1500)));
    EXPECT_EQ(c("样式区")->height(), forms::tw(forms::toTw(100) + 350));
    EXPECT_EQ(form_->outerHeightTw(), forms::toTw(forms::tw(1000 + forms::heightTw(c("样式区")))));

    // Next from the last shows the first; previous from the first the last.
    const QList<int> expectedNext{1, 2, 0};
    // From picture 0, next gives 1 and 2 and then wraps to 0; the previous click then wraps from 0
    // to 2.
    for (int want : expectedNext) {
        static_cast<QAbstractButton*>(c("样式下一张"))->click();
        EXPECT_EQ(panel.selected(), want);
    }
    static_cast<QAbstractButton*>(c("样式上一张"))->click();
    EXPECT_EQ(panel.selected(), 2);
    // Picture 2 is 100 × 60 px, so the frame becomes 60 × 15 + 350 = 1250 twips high.
    EXPECT_EQ(pictureWidthPx(), 100);
    // The frame and the window follow the picture shown.
    EXPECT_EQ(c("样式区")->height(), forms::tw(forms::toTw(60) + 350));
    // Centred across the window's client area, 390 twips to the right.
    const int expectedLeft = (forms::toTw(form_->width()) - forms::toTw(100)) / 2 - forms::leftTw(c("样式区")) + 390;
    EXPECT_EQ(forms::leftTw(c("Picture1")), forms::toTw(forms::tw(expectedLeft)));

    // Folding calls foldSize once, swaps the buttons back and disables paging.
    static_cast<QAbstractButton*>(c("折叠"))->click();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(c("样式")->isHidden());
    EXPECT_TRUE(c("折叠")->isHidden());
    EXPECT_FALSE(c("样式下一张")->isEnabled());
    EXPECT_EQ(folds, 1);
    // The selected picture stays selected.
    EXPECT_EQ(panel.selected(), 2);
}

TEST_F(StylePanelTest, AnEmptyListStepsNowhere)
{
    common::StylePanel panel(form_.get(), {});
    // The folder does not exist, so no picture is listed; next and previous then leave the
    // selection at -1.
    EXPECT_EQ(panel.setFolder(QStringLiteral("D:\\没有")), 0);
    panel.next();
    panel.previous();
    EXPECT_EQ(panel.selected(), -1);
}

// The panel only shows pictures: a listing that breaks off midway (a disk
// taken out) gives the pictures read before the break, each of them there,
// and no message; nothing is stopped for it.
TEST_F(StylePanelTest, AListingThatBreaksOffShowsThePicturesReadBeforeIt)
{
    common::StylePanel panel(form_.get(), {});
    const struct {
        int reads;  // entries read before the break (".", ".." among them)
        int most;   // pictures it can have read then
    } cases[] = {{0, 0}, {2, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reads);
        // The hook lets the first `reads` entries through and then fails each entry with EIO; it
        // is cleared right after the listing so loading the pictures is not affected.
        hooks_.listingFault([n = 0, reads = k.reads]() mutable { return ++n > reads ? EIO : 0; });
        const int count = panel.setFolder(QStringLiteral("D:\\样式"));
        hooks_.listingFault(nullptr);
        EXPECT_LE(count, k.most);
        for (int i = 0; i < count; ++i) {
            panel.uShowPicture(i);
            EXPECT_FALSE(static_cast<QLabel*>(c("Picture1"))->pixmap().isNull()) << i;
        }
    }
    // After the broken listings, a full one finds all three pictures again.
    EXPECT_EQ(panel.setFolder(QStringLiteral("D:\\样式")), 3);
}

TEST_F(StylePanelTest, FrameCentringAndTheScreenClampOfATallPicture)
{
    // At 15 twips a pixel this picture is 60000 twips high, far taller than any screen.
    QImage tall(120, 4000, QImage::Format_RGB32);
    tall.fill(Qt::gray);
    ASSERT_TRUE(tall.save(drive_ + QStringLiteral("/样式/4.jpg"), "JPG"));
    common::StylePanelLayout layout;
    layout.frameMargin = 700;
    layout.centre = common::StylePanelLayout::Centre::Frame;
    layout.pictureOffset = -200;
    layout.openHeight = [](int frameHeight) { return 2000 + frameHeight; };
    layout.scrollBar = "VScroll1";
    common::StylePanel panel(form_.get(), layout);
    ASSERT_EQ(panel.setFolder(QStringLiteral("D:\\样式")), 4);
    panel.uShowPicture(3);
    panel.open();
    const QScreen* screen = form_->screen();
    ASSERT_NE(screen, nullptr);
    const int screenTw = forms::toTw(screen->availableGeometry().height());
    // The window is clamped to the available screen height less the 700-twip frameMargin, and the
    // scroll bar appears right at the picture's right edge.
    EXPECT_EQ(form_->outerHeightTw(), forms::toTw(forms::tw(screenTw - 700)));
    EXPECT_FALSE(c("VScroll1")->isHidden());
    EXPECT_EQ(c("VScroll1")->x(), c("Picture1")->x() + c("Picture1")->width());
    // With Centre::Frame, the picture's left edge is the frame's centre minus half the picture
    // width (900 twips), then shifted by pictureOffset, −200.
    const int expectedLeft = forms::widthTw(c("样式区")) / 2 + forms::leftTw(c("样式区")) - forms::toTw(120) / 2 - 200;
    EXPECT_EQ(forms::leftTw(c("Picture1")), forms::toTw(forms::tw(expectedLeft)));

    // A short picture again: no clamp, no scroll bar.
    panel.previous();
    EXPECT_TRUE(c("VScroll1")->isHidden());
    EXPECT_EQ(form_->outerHeightTw(), forms::toTw(forms::tw(2000 + forms::heightTw(c("样式区")))));
}

}  // namespace
