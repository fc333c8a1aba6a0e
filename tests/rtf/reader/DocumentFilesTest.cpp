// RTF files as word processors write them, read from tests/rtf/reader/data:
// each NAME.rtf becomes the text of NAME.txt.
#include "platform/HeadlessTextPane.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DocumentFiles, wordProcessorFilesGiveOneLinePerEntry) {
    const QDir data(QStringLiteral(ORVANEL_TEST_DATA));
    const QStringList files = data.entryList({"*.rtf"}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString& name : files) {
        orvanel::platform::HeadlessTextPane pane;
        orvanel::rtf::setRTF(pane, QString::fromUtf8(readFile(data.filePath(name))));
        const QString expected = QString::fromUtf8(readFile(data.filePath(QFileInfo(name).completeBaseName() + ".txt")));
        EXPECT_EQ(pane.plainText(), expected) << qPrintable(name);
    }
}

TEST(DocumentFiles, textEditFileKeepsItsStyles) {
    orvanel::platform::HeadlessTextPane pane;
    orvanel::rtf::setRTF(pane, QString::fromUtf8(readFile(QStringLiteral(ORVANEL_TEST_DATA "/textedit.rtf"))));
    const qsizetype mango = pane.plainText().indexOf("Mango");
    const auto style = pane.styleAt(mango);
    EXPECT_EQ(style.fontName, "Menlo-Bold");
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.textColor, 0xC80000u);
    EXPECT_EQ(style.fontSize, 12);
    EXPECT_EQ(pane.paragraphAlignment(pane.paragraphAt(mango)), orvanel::platform::PaneAlignment::Center);
    EXPECT_EQ(pane.styleAt(0).fontName, "Helvetica");
}

} // namespace
