// The program's pictures (read once from the resource folder, looked for again
// while missing) and the About window.
#include "../support/CaptionChecks.h"
#include "../support/widgets/DrawnPixels.h"
#include "platform/qt/WindowEffects.h"
#include "shell/AppImages.h"
#include "shell/Version.h"
#include "shell/aboutwindow.h"

#include "../support/FakeServices.h"
#include "../support/TempHome.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace images = orvanel::shell::images;
using orvanel::shell::aboutwindow;

namespace {

// Writes a small PNG picture under the exact file name given.
void writePicture(const QString& folder, const QString& name, QSize size = {8, 8}, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QDir(folder).filePath(name), "PNG")) << name.toStdString();
}

class ImagesTest : public ::testing::Test {
protected:
    ImagesTest() { images::setResourceFolder(home.resources()); }
    ~ImagesTest() override { images::setResourceFolder(QString()); }
    orvanel::testing::TempHome home;
};

using Accessor = QPixmap (*)();

} // namespace

TEST_F(ImagesTest, eachPictureIsReadFromItsOwnFileName)
{
    const std::pair<const char*, Accessor> pictures[] = {
        {"loadlist.png", images::loadlist},
        {"ascendingsort.png", images::ascendingsort},
        {"clearbothlists.png", images::clearbothlists},
        {"descendingsort.png", images::descendingsort},
        {"nosort.png", images::nosort},
        {"preferences.png", images::preferences},
        {"quit.png", images::quit},
        {"savesortedlist.png", images::savesortedlist},
        {"saveunsortedlist.png", images::saveunsortedlist},
        {"orvanel.png", images::orvanel},
        {"share", images::share},
        {"ukraine", images::ukraine},
    };
    // Each file gets its own width, so a picture read from the wrong file shows.
    int width = 3;
    for (const auto& [name, accessor] : pictures)
        writePicture(home.resources(), QString::fromLatin1(name), {width++, 5});
    width = 3;
    for (const auto& [name, accessor] : pictures) {
        const QPixmap picture = accessor();
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.width(), width++) << name;
    }
}

TEST_F(ImagesTest, shareAndUkraineAreLookedUpWithoutAnExtension)
{
    writePicture(home.resources(), QStringLiteral("share.png"));
    writePicture(home.resources(), QStringLiteral("ukraine.png"));
    EXPECT_TRUE(images::share().isNull());
    EXPECT_TRUE(images::ukraine().isNull());
    writePicture(home.resources(), QStringLiteral("loadlist"));
    EXPECT_TRUE(images::loadlist().isNull());
}

TEST_F(ImagesTest, twoCallsGiveTheSamePictureAndTheFileIsReadOnce)
{
    writePicture(home.resources(), QStringLiteral("loadlist.png"), {8, 8}, Qt::red);
    const QPixmap first = images::loadlist();
    ASSERT_FALSE(first.isNull());
    // Replaced on disk, then removed: the kept picture stays.
    writePicture(home.resources(), QStringLiteral("loadlist.png"), {16, 16}, Qt::blue);
    const QPixmap second = images::loadlist();
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
    ASSERT_TRUE(QFile::remove(QDir(home.resources()).filePath(QStringLiteral("loadlist.png"))));
    EXPECT_EQ(images::loadlist().cacheKey(), first.cacheKey());
}

TEST_F(ImagesTest, aMissingPictureIsLookedForAgainUntilItIsThere)
{
    EXPECT_TRUE(images::loadlist().isNull());
    EXPECT_TRUE(images::loadlist().isNull());
    // A file that is not a picture is no better than none.
    QFile broken(QDir(home.resources()).filePath(QStringLiteral("loadlist.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_TRUE(images::loadlist().isNull());

    writePicture(home.resources(), QStringLiteral("loadlist.png"), {12, 12});
    const QPixmap loaded = images::loadlist();
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(12, 12));
    EXPECT_EQ(images::loadlist().cacheKey(), loaded.cacheKey());
}

TEST_F(ImagesTest, anotherResourceFolderForgetsThePicturesOfTheOld)
{
    writePicture(home.resources(), QStringLiteral("quit.png"), {4, 4});
    ASSERT_EQ(images::quit().size(), QSize(4, 4));
    orvanel::testing::TempHome other;
    writePicture(other.resources(), QStringLiteral("quit.png"), {6, 6});
    images::setResourceFolder(other.resources());
    EXPECT_EQ(images::quit().size(), QSize(6, 6));
}

TEST_F(ImagesTest, tintingKeepsTheShapeAndChangesTheColour)
{
    QImage shape(10, 10, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter(&shape).fillRect(2, 2, 4, 4, Qt::black);
    const QImage result = images::tinted(QPixmap::fromImage(shape), QColor(Qt::white)).toImage();
    EXPECT_EQ(result.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_EQ(result.pixelColor(8, 8).alpha(), 0);
}

namespace {

// Where a drawing shows (nearly) pure red, the colour of the test pictures.
QRect redExtent(const QImage& image)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                extent |= QRect(x, y, 1, 1);
        }
    return extent;
}

class AboutWindowTest : public ::testing::Test {
protected:
    AboutWindowTest()
    {
        services.desktop = &desktop;
        images::setResourceFolder(home.resources());
    }
    ~AboutWindowTest() override { images::setResourceFolder(QString()); }

    QLabel* label(QWidget& window, const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

    static void pressMouse(QWidget* target)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    static void pressKey(QWidget* target, int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    orvanel::testing::TempHome home;
    orvanel::testing::FakeDesktop desktop;
    orvanel::platform::Services services;
};

} // namespace

TEST_F(AboutWindowTest, showsTitleVersionNoticeAndLinkWhereTheLayoutPutsThem)
{
    aboutwindow window(services);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About Orvanel"));
    EXPECT_EQ(window.size(), QSize(272, 313));
    EXPECT_EQ(window.minimumSize(), QSize(272, 313));
    EXPECT_EQ(window.maximumSize(), QSize(272, 313));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(orvanel::platform::translucencyMaterial(&window), 8);

    const std::pair<const char*, QRect> places[] = {
        {"ImageMBS1", {8, 7, 254, 231}},
        {"Label1", {0, 293, 272, 20}},
        {"Label3", {0, 273, 272, 20}},
        {"Label4", {0, 238, 272, 20}},
    };
    for (const auto& [name, rect] : places) {
        ASSERT_NE(label(window, name), nullptr) << name;
        EXPECT_EQ(label(window, name)->geometry(), rect) << name;
    }
    EXPECT_EQ(label(window, "Label4")->text(), QStringLiteral("Orvanel v3.4.7"));
    const QString notice = label(window, "Label3")->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\u00A9 \\d{4}-\\d{4} Pellacor Software$")).match(notice).hasMatch())
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("-%1 ").arg(QDate::currentDate().year()))) << notice.toStdString();
    EXPECT_FALSE(label(window, "Label1")->text().isEmpty());
    EXPECT_TRUE(label(window, "Label1")->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

TEST_F(AboutWindowTest, linesFitTheirBoxesAtCommonDesktopFontSizes)
{
    for (const int points : {0, 11, 12}) {
        SCOPED_TRACE(points);
        orvanel::testing::ApplicationFontSize desktopFont(points);
        aboutwindow window(services);
        for (const char* name : {"Label1", "Label3", "Label4"})
            EXPECT_EQ(orvanel::testing::captionOverflow(label(window, name)), std::string());
    }
}

TEST_F(AboutWindowTest, versionLineAgreesWithTheMainWindowsTitle)
{
    aboutwindow window(services);
    EXPECT_EQ(label(window, "Label4")->text(), orvanel::shell::version::windowTitle());
}

TEST_F(AboutWindowTest, productPictureIsScaledDownToTheWellButNeverUp)
{
    writePicture(home.resources(), QStringLiteral("orvanel.png"), {508, 462});
    {
        aboutwindow window(services);
        QLabel* well = label(window, "ImageMBS1");
        const QRect drawn = redExtent(orvanel::testing::drawnPixels(well));
        EXPECT_EQ(drawn.size(), QSize(254, 231));
        EXPECT_EQ(drawn, well->rect());
    }
    orvanel::testing::TempHome small;
    writePicture(small.resources(), QStringLiteral("orvanel.png"), {100, 40});
    images::setResourceFolder(small.resources());
    aboutwindow window(services);
    QLabel* well = label(window, "ImageMBS1");
    const QRect drawn = redExtent(orvanel::testing::drawnPixels(well));
    EXPECT_EQ(drawn.size(), QSize(100, 40));
    // Centred in the well, to the pixel.
    EXPECT_LE(std::abs(drawn.center().x() - well->rect().center().x()), 1);
    EXPECT_LE(std::abs(drawn.center().y() - well->rect().center().y()), 1);
}

TEST_F(AboutWindowTest, aMissingProductPictureLeavesTheWellEmpty)
{
    aboutwindow window(services);
    const QImage drawn = orvanel::testing::drawnPixels(label(window, "ImageMBS1"));
    ASSERT_FALSE(drawn.isNull());
    const QRgb background = drawn.pixel(0, 0);
    int other = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            other += drawn.pixel(x, y) != background;
    EXPECT_EQ(other, 0);
}

TEST_F(AboutWindowTest, aMousePressHidesWithoutClosing)
{
    aboutwindow::showWindow(services);
    QPointer<aboutwindow> window = aboutwindow::showWindow(services);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    pressMouse(window);
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window); // hidden, not gone

    // A press on the picture or the notice reaches the window too.
    EXPECT_EQ(aboutwindow::showWindow(services), window.data());
    pressMouse(label(*window, "ImageMBS1"));
    EXPECT_FALSE(window->isVisible());
    aboutwindow::showWindow(services);
    pressMouse(label(*window, "Label3"));
    EXPECT_FALSE(window->isVisible());
    delete window.data();
}

TEST_F(AboutWindowTest, closingItMeansTheNextAboutMakesANewWindow)
{
    QPointer<aboutwindow> first = aboutwindow::showWindow(services);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    QPointer<aboutwindow> second = aboutwindow::showWindow(services);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    delete second.data();
}

TEST_F(AboutWindowTest, eachKeyOnTheLinkOpensOurPageButAClickDoesNot)
{
    aboutwindow window(services);
    window.show();
    QLabel* link = label(window, "Label1");
    pressMouse(link);
    EXPECT_TRUE(desktop.openedWebAddresses.isEmpty());
    pressKey(link, Qt::Key_Shift);
    EXPECT_TRUE(desktop.openedWebAddresses.isEmpty());
    pressKey(link, Qt::Key_A, QStringLiteral("a"));
    pressKey(link, Qt::Key_Return);
    EXPECT_EQ(desktop.openedWebAddresses, (QStringList{aboutwindow::webAddress(), aboutwindow::webAddress()}));
    EXPECT_TRUE(aboutwindow::webAddress().startsWith(QStringLiteral("https://")));
    // Keys elsewhere in the window open nothing.
    pressKey(&window, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(desktop.openedWebAddresses.size(), 2);
    // A key held down is one press: its repeats open nothing more.
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true);
        QApplication::sendEvent(link, &held);
    }
    EXPECT_EQ(desktop.openedWebAddresses.size(), 2);
    pressKey(link, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(desktop.openedWebAddresses.size(), 3);
}

namespace {

// The pictures and the help document the build draws into the bundle next to
// the test programs (build/Orvanel.app/Contents/Resources).
QString builtResources()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../Orvanel.app/Contents/Resources"));
}

} // namespace

TEST(BuiltResources, toolbarPicturesAreSquareBlackTemplates)
{
    const QDir folder(builtResources());
    if (!folder.exists())
        GTEST_SKIP() << "no bundle built beside the tests";
    for (const char* name :
         {"loadlist.png", "ascendingsort.png", "clearbothlists.png", "descendingsort.png", "nosort.png",
          "preferences.png", "quit.png", "savesortedlist.png", "saveunsortedlist.png", "share"}) {
        const QImage image(folder.filePath(QString::fromLatin1(name)), "PNG");
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), image.height()) << name;
        EXPECT_GE(image.width(), 36) << name; // sharp at 18 points on a double-density screen
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                ++drawn;
                ASSERT_EQ(c.rgb() & 0xFFFFFF, 0u) << name << " has colour at " << x << "," << y;
            }
        EXPECT_GT(drawn, image.width() * image.height() / 10) << name;
        EXPECT_LT(drawn, image.width() * image.height() * 9 / 10) << name;
    }
}

TEST(BuiltResources, flagProductPictureAndHelpAreThere)
{
    const QDir folder(builtResources());
    if (!folder.exists())
        GTEST_SKIP() << "no bundle built beside the tests";
    const QImage flag(folder.filePath(QStringLiteral("ukraine")), "PNG");
    ASSERT_FALSE(flag.isNull());
    const QColor top = flag.pixelColor(flag.width() / 2, flag.height() / 3);
    const QColor bottom = flag.pixelColor(flag.width() / 2, flag.height() * 2 / 3);
    EXPECT_GT(top.blue(), 150);
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(bottom.red(), 200);
    EXPECT_GT(bottom.green(), 180);
    EXPECT_LT(bottom.blue(), 60);

    const QImage product(folder.filePath(QStringLiteral("orvanel.png")), "PNG");
    ASSERT_FALSE(product.isNull());
    EXPECT_EQ(product.size(), QSize(508, 462)); // twice the About window's image well

    QFile help(folder.filePath(QStringLiteral("orvanel.pdf")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray bytes = help.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 4000);
}

TEST_F(AboutWindowTest, onADesktopThatDoesNotCompositeTheWindowIsOpaque)
{
    aboutwindow window(services);
    window.show();
    QApplication::processEvents();
    const QImage picture = orvanel::testing::drawnPixels(&window).convertToFormat(QImage::Format_ARGB32);
    const QColor corner = picture.pixelColor(2, picture.height() - 2);
    EXPECT_EQ(corner.alpha(), 255);
    EXPECT_EQ(corner.rgb(), window.palette().color(QPalette::Window).rgb());
}
