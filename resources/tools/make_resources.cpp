// Draws Orvanel's pictures and writes its help document into the folder
// given on the command line (the bundle's Resources folder). Run at build
// time; needs no display (QT_QPA_PLATFORM=offscreen).
//
// Toolbar pictures are template images: black shapes on transparency, drawn
// on a 64 x 64 canvas so they stay sharp at 18 points on high-density screens.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Side of every toolbar canvas in pixels; all the glyph coordinates below are laid out on this 64
// x 64 grid, so a change here would need every shape redrawn.
constexpr int kGlyph = 64;

QImage canvas(int width, int height)
{
    // Premultiplied ARGB with a transparent fill gives the clear background a template image
    // needs: any pixel not painted stays fully transparent.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A painter set up for template glyphs: black, round joins, 5 px strokes.
void glyphPainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Round caps and joins soften line ends and corners; pictures that want another width or cap
    // set their own pen after this call.
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // No brush, so paths are only outlined until a picture sets its own brush for a filled part.
    p.setBrush(Qt::NoBrush);
}

// Bold, in the named family, sized in pixels of the canvas rather than in points, so letters keep
// the same proportion to the 64-pixel glyph.
QFont glyphFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A downward arrow from (x, top) to (x, bottom).
void downArrow(QPainter& p, qreal x, qreal top, qreal bottom)
{
    // The shaft ends 2 px above the tip, so its round cap stays inside the point of the head.
    p.drawLine(QPointF(x, top), QPointF(x, bottom - 2));
    // The head is an open two-stroke chevron, so with the glyph painter's empty brush it is
    // outlined, not filled; its arms reach 8 px to each side and 11 px up from the tip.
    QPainterPath head;
    head.moveTo(x - 8, bottom - 11);
    head.lineTo(x, bottom);
    head.lineTo(x + 8, bottom - 11);
    p.drawPath(head);
}

QImage loadlistPicture()
{
    // An open folder.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    // The back is an open path: up from the bottom-left corner, across a tab that steps down
    // between x 22 and 27, and down to y 28, where the front panel covers its end.
    QPainterPath back;
    back.moveTo(6, 52);
    back.lineTo(6, 14);
    back.lineTo(22, 14);
    back.lineTo(27, 20);
    back.lineTo(50, 20);
    back.lineTo(50, 28);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(6, 52);
    front.lineTo(15, 30);
    front.lineTo(59, 30);
    front.lineTo(50, 52);
    front.closeSubpath();
    // Only the front panel is filled, which gives the open folder a solid face over its outlined
    // back.
    p.setBrush(Qt::black);
    p.drawPath(front);
    return image;
}

// Draws a sort glyph: the upper letter in the top-left 32 x 30 box, the lower letter in the box
// below it, and a downward arrow on the right at x 48 from y 8 to 58, its head spanning x 40 to
// 56. The ascending and descending pictures differ only in the order of the letters passed in.
QImage sortPicture(const QString& upper, const QString& lower)
{
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    p.setFont(glyphFont(27));
    p.drawText(QRectF(2, 2, 32, 30), Qt::AlignCenter, upper);
    p.drawText(QRectF(2, 32, 32, 30), Qt::AlignCenter, lower);
    downArrow(p, 48, 8, 58);
    return image;
}

QImage nosortPicture()
{
    // A bulleted list of lines of uneven length: the entries as they came.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    // Four rows 13.5 px apart, at y 12, 25.5, 39 and 52.5, with lines from x 19 to between 39 and
    // 61.
    const qreal lengths[] = {30, 42, 20, 36};
    for (int row = 0; row < 4; ++row) {
        const qreal y = 12 + row * 13.5;
        // Each dot is filled with the brush, and the brush is cleared again before the line is
        // drawn.
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(9, y), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(19, y), QPointF(19 + lengths[row], y));
    }
    return image;
}

// Draws the floppy outline shared by both save glyphs, then hands the painter to label, which
// draws inside the label box from (16, 28) to (50, 54). label receives the painter with a 4 px pen
// and no brush, and may change either.
QImage diskPicture(const std::function<void(QPainter&)>& label)
{
    // A floppy disk; the label area says which list it saves.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    QPainterPath body;
    // The body's top-right corner is cut off diagonally from (47, 6) to (58, 17).
    body.moveTo(8, 6);
    body.lineTo(47, 6);
    body.lineTo(58, 17);
    body.lineTo(58, 58);
    body.lineTo(8, 58);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::black);
    // The filled shutter, 22 px wide, sits against the top edge.
    p.drawRect(QRectF(19, 6, 22, 11));
    p.setBrush(Qt::NoBrush);
    // This thinner pen stays set when label runs.
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(16, 28, 34, 26), 3, 3);
    label(p);
    return image;
}

QImage saveunsortedlistPicture()
{
    return diskPicture([](QPainter& p) {
        // Three lines of 16, 22 and 10 px on the label stand for plain text entries.
        p.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 36), QPointF(38, 36));
        p.drawLine(QPointF(22, 42), QPointF(44, 42));
        p.drawLine(QPointF(22, 48), QPointF(32, 48));
    });
}

QImage savesortedlistPicture()
{
    return diskPicture([](QPainter& p) {
        // One letter in a 20 px font, centred in the same rectangle as the label box.
        p.setFont(glyphFont(20));
        p.drawText(QRectF(16, 28, 34, 26), Qt::AlignCenter, QStringLiteral("A"));
    });
}

QImage clearbothlistsPicture()
{
    // A waste bin.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    // The lid runs the full width at y 16; the next three lines draw the handle standing on it.
    p.drawLine(QPointF(8, 16), QPointF(56, 16));
    p.drawLine(QPointF(24, 16), QPointF(26, 8));
    p.drawLine(QPointF(26, 8), QPointF(38, 8));
    p.drawLine(QPointF(38, 8), QPointF(40, 16));
    QPainterPath bin;
    // The sides taper inward from x 13 and 51 at the lid to x 17 and 47 at the bottom; the path
    // stays open at the top, where the lid line covers it.
    bin.moveTo(13, 16);
    bin.lineTo(17, 58);
    bin.lineTo(47, 58);
    bin.lineTo(51, 16);
    p.drawPath(bin);
    // Three ribs at x 24, 32 and 40, drawn with a thinner pen than the outline.
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {24.0, 32.0, 40.0})
        p.drawLine(QPointF(x, 25), QPointF(x, 50));
    return image;
}

QImage preferencesPicture()
{
    // A gear with eight teeth and a hole.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    // Only antialiasing is set: the gear is filled and never stroked, so the glyph pen is not
    // needed.
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(32, 32);
    QPainterPath gear;
    const int teeth = 8;
    const qreal outer = 29, inner = 22;
    // Each tooth takes four vertices, 32 in all, 11.25 degrees apart. Positions 1 and 2 of each
    // group of four lie on the outer radius 29, positions 0 and 3 on the inner radius 22. The
    // start is turned back a quarter turn plus half a step, so i 0 lies at -95.625 degrees and the
    // first tooth's tip, i 1 and 2, at -84.375 and -73.125.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i / qreal(teeth * 4)) * 2 * M_PI - M_PI / 2 - M_PI / (teeth * 4);
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 9, 9);
    // Subtracting the 9 px circle leaves a real hole, so the background shows through instead of a
    // painted colour.
    p.fillPath(gear.subtracted(hole), Qt::black);
    return image;
}

QImage quitPicture()
{
    // The power symbol.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    // A 6 px pen, heavier than the 5 px glyph default.
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at 60 degrees and sweeps 300 degrees
    // clockwise to 120. This leaves a 60-degree gap at the top, through which the vertical stroke
    // at x 32 passes.
    p.drawArc(QRectF(9, 11, 46, 46), 60 * 16, -300 * 16);
    p.drawLine(QPointF(32, 5), QPointF(32, 31));
    return image;
}

QImage sharePicture()
{
    // A tray with an arrow leaving it upwards.
    QImage image = canvas(kGlyph, kGlyph);
    QPainter p(&image);
    glyphPainter(p);
    QPainterPath tray;
    // The tray's top edges stop at x 22 and 42, leaving an opening between them for the arrow to
    // rise out of.
    tray.moveTo(22, 24);
    tray.lineTo(12, 24);
    tray.lineTo(12, 58);
    tray.lineTo(52, 58);
    tray.lineTo(52, 24);
    tray.lineTo(42, 24);
    p.drawPath(tray);
    // The shaft runs from just under the head's tip at y 5 down to y 40, inside the tray.
    p.drawLine(QPointF(32, 6), QPointF(32, 40));
    QPainterPath head;
    head.moveTo(22, 15);
    head.lineTo(32, 5);
    head.lineTo(42, 15);
    p.drawPath(head);
    return image;
}

QImage ukrainePicture()
{
    // The flag: blue over yellow, with softly rounded corners.
    QImage image = canvas(kGlyph, kGlyph);
    // Unlike the other toolbar pictures, this one is painted in colour, not as a black template
    // shape.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF flag(2, 12, 60, 40);
    QPainterPath outline;
    outline.addRoundedRect(flag, 4, 4);
    // Clipping to the rounded outline rounds the corners of both plain fills below.
    p.setClipPath(outline);
    // Each band is 20 px high: this one covers y 12 to 32, the next y 32 to 52.
    p.fillRect(QRectF(flag.left(), flag.top(), flag.width(), flag.height() / 2), QColor(0x00, 0x57, 0xB7));
    p.fillRect(QRectF(flag.left(), flag.center().y(), flag.width(), flag.height() / 2), QColor(0xFF, 0xD7, 0x00));
    return image;
}

QImage orvanelPicture()
{
    // The product picture, drawn at twice the 254 x 231 of the About window's
    // image well: a rounded tile with a sheet of sorted lines and a down arrow.
    const int w = 508, h = 462;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Centred across the width: x runs from 54 to 454 and y from 16 to 416.
    const QRectF tile(w / 2.0 - 200, 16, 400, 400);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 88, 88);
    // Soft shadow under the tile.
    for (int i = 12; i > 0; --i) {
        QPainterPath shade;
        shade.addRoundedRect(tile.translated(0, 10).adjusted(-i, -i, i, i), 88 + i, 88 + i);
        p.fillPath(shade, QColor(0, 0, 0, 6));
    }
    // The gradient runs diagonally from the tile's top-left corner to its bottom-right corner.
    QLinearGradient background(tile.topLeft(), tile.bottomRight());
    background.setColorAt(0, QColor(0x2B, 0xB6, 0xA8));
    background.setColorAt(1, QColor(0x1D, 0x4E, 0x89));
    p.fillPath(tilePath, background);
    // A white highlight centred at (164, 76), left of the middle and near the top, fading out over
    // 260 px.
    QRadialGradient shine(tile.center().x() - 90, tile.top() + 60, 260);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(tilePath, shine);

    // The sheet of paper.
    const QRectF sheet(tile.left() + 70, tile.top() + 62, 190, 276);
    // The outline cuts a 44 px corner off the top right for the folded dog-ear.
    QPainterPath sheetPath;
    sheetPath.moveTo(sheet.topLeft());
    sheetPath.lineTo(sheet.right() - 44, sheet.top());
    sheetPath.lineTo(sheet.right(), sheet.top() + 44);
    sheetPath.lineTo(sheet.bottomRight());
    sheetPath.lineTo(sheet.bottomLeft());
    sheetPath.closeSubpath();
    // The shadow copy, moved 6 px right and 8 px down, is filled first, so the sheet covers all of
    // it but the offset edge.
    p.fillPath(sheetPath.translated(6, 8), QColor(0, 0, 0, 50));
    p.fillPath(sheetPath, QColor(0xFA, 0xFA, 0xF7));
    // The fold triangle fills the inner half of the cut corner, so it lies on the sheet.
    QPainterPath fold;
    fold.moveTo(sheet.right() - 44, sheet.top());
    fold.lineTo(sheet.right() - 44, sheet.top() + 44);
    fold.lineTo(sheet.right(), sheet.top() + 44);
    fold.closeSubpath();
    p.fillPath(fold, QColor(0xD5, 0xDD, 0xE3));

    // Lines of growing length: a sorted list, headed by a letter.
    QFont letter(QStringLiteral("DejaVu Sans"));
    letter.setPixelSize(44);
    letter.setBold(true);
    p.setFont(letter);
    p.setPen(QColor(0x1D, 0x4E, 0x89));
    p.drawText(QRectF(sheet.left() + 26, sheet.top() + 18, 60, 56), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A"));
    // Five rows 34 px apart, from y 182 to 318; the longest line ends at x 282, inside the sheet's
    // right edge at 314.
    const qreal lengths[] = {50, 64, 78, 92, 106};
    for (int row = 0; row < 5; ++row) {
        const qreal y = sheet.top() + 104 + row * 34;
        // With no pen the dot has no outline; the stroke pen is set again for the line in every
        // row.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2B, 0xB6, 0xA8));
        p.drawEllipse(QPointF(sheet.left() + 32, y), 7, 7);
        p.setPen(QPen(QColor(0x55, 0x66, 0x77), 11, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(sheet.left() + 52, y), QPointF(sheet.left() + 52 + lengths[row], y));
    }

    // The arrow beside the sheet.
    const qreal ax = tile.right() - 72;
    p.setPen(QPen(QColor(255, 255, 255), 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(ax, tile.top() + 86), QPointF(ax, tile.bottom() - 110));
    QPainterPath head;
    head.moveTo(ax - 40, tile.bottom() - 132);
    head.lineTo(ax, tile.bottom() - 80);
    head.lineTo(ax + 40, tile.bottom() - 132);
    // The brush still holds the dots' colour from the loop; clearing it keeps the arrowhead an
    // open chevron rather than a filled triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);
    return image;
}

// The help text as Qt rich-text HTML. Its image source orvanel.png is not read from the folder:
// writeHelp registers the product picture under that name in the document.
const char* kHelpHtml = R"(
<html><head><style>
body { font-family: 'DejaVu Sans'; font-size: 10pt; }
h1 { font-size: 20pt; color: #1d4e89; }
h2 { font-size: 13pt; color: #1d4e89; margin-top: 14pt; }
td { padding: 3pt; vertical-align: top; }
.key { font-weight: bold; }
</style></head><body>
<table cellspacing="0" cellpadding="0"><tr>
<td width="70"><img src="orvanel.png" width="60" height="55"></td>
<td style="vertical-align: middle;"><h1>Orvanel Help</h1></td></tr></table>
<p>Orvanel sorts lists. Put a list into the <b>Unsorted List</b> pane, one entry a line,
choose a sort, and the result appears in the <b>Sorted List</b> pane beside it. Your list
is never changed: the sorted copy is a new text that you can copy, save or keep in
Orvanel's own collection of saved lists.</p>

<h2>The main window</h2>
<p>The <b>Sorting List</b> tab holds the two panes side by side. Above each pane a badge
counts its entries; blank lines are not counted. Below the panes:</p>
<ul>
<li><b>Copy Unsorted List</b> and <b>Clear Unsorted List</b> act on the left pane,
<b>Copy Sorted List</b> and <b>Clear Sorted List</b> on the right one. A button is
available only while its pane holds text.</li>
<li><b>Sorted List Title</b>: a title typed here is written, in capitals and centred,
as the first line of the sorted list, and names the list when you save it to the
database.</li>
<li><b>Save This List to Database</b> keeps both lists, with the title and the date,
among your saved lists.</li>
</ul>
<p>The two panes can be widened or narrowed by dragging the divider between them.
You can type a list, paste it, drop text from another program onto the Unsorted List
pane (it is added at the end), or load it from a file.</p>

<h2>Sorting</h2>
<table width="100%" cellspacing="0" cellpadding="4">
<tr><td class="key" width="32%">Ascending Sort</td><td>orders the entries from A to Z and from small
numbers to large ones. Toolbar, or Edit menu (Ctrl+Shift+A; Cmd+Shift+A on macOS).</td></tr>
<tr><td class="key" width="32%">Descending Sort</td><td>the same order reversed, Z to A. Toolbar, or
Edit menu (Ctrl+Shift+D; Cmd+Shift+D on macOS).</td></tr>
<tr><td class="key" width="32%">No Sort</td><td>keeps the entries in the order you gave them but
applies the other options (duplicates, case change, index numbers). Toolbar only.</td></tr>
<tr><td class="key" width="32%">Clear Both List</td><td>empties both panes. Toolbar, or Edit &gt;
Clear List (Ctrl+L).</td></tr>
</table>
<p>Letter case does not change the order: "apple" and "Apple" sort together. The
toolbar's commands remember your current options before they run, so the next start of
Orvanel uses them too.</p>

<h2>The options</h2>
<p>Open <b>Preferences</b> from the toolbar or the Help menu. The window stays in front of
the main window until you press <b>OK</b>, which keeps your choices.</p>
<table width="100%" cellspacing="0" cellpadding="4">
<tr><td class="key" width="32%">Enable Smart Sort</td><td>numbers inside entries sort by their value,
so "Item 2" comes before "Item 10", and 1, 5, 10 stay in that order. On at first.</td></tr>
<tr><td class="key" width="32%">Add Alphabetical Headers</td><td>writes a header line with the letter
before each group of entries that begin with the same letter. Not used with No Sort.</td></tr>
<tr><td class="key" width="32%">Group 0-9 Together</td><td>with headers on, all entries that begin with a
digit share one header, "0-9", instead of one header per digit.</td></tr>
<tr><td class="key" width="32%">Remove Duplicates</td><td>leaves out every entry that is the same as
one already written (letter case does not matter).</td></tr>
<tr><td class="key" width="32%">Add Index Number</td><td>numbers the entries: "1. first", "2. second" and
so on; the numbers are padded with zeros to the same width.</td></tr>
<tr><td class="key" width="32%">Case Change</td><td>rewrites each entry as it is written: No Case
(unchanged), All LowerCase, All UpperCase, Capitalize 1st Letter of Each Word, or
Capitalize 1st Letter of 1st Word.</td></tr>
<tr><td class="key" width="32%">Accented Character Sort</td><td>sorts accented letters with their plain
forms, so "&Eacute;cole" sorts among the E's and "&OElig;uvre" as "Oeuvre". On at first.</td></tr>
<tr><td class="key" width="32%">Ignore Prefix List</td><td>words, one a line, that are skipped when an
entry is placed: with "The" in the list, "The Beatles" sorts under B. The entry is still
written in full. The list starts with "A", "An" and "The"; <b>Clear List</b> empties it.</td></tr>
</table>

<h2>Saved lists</h2>
<p>The <b>Sorted List</b> tab shows every list you saved to the database, with its date
and title. Select one to see its unsorted and sorted text. Click its title to rename it.
<b>Copy Sorted List</b> puts the sorted text on the clipboard; <b>Sort List Again</b>
puts the unsorted text back into the Unsorted List pane so you can sort it with other
options; <b>Delete List</b> removes it after asking you. The <b>Database</b> tab of the
Preferences window has <b>Empty Database</b>, which removes every saved list after asking you.</p>

<h2>Files</h2>
<p><b>Load List</b> (Ctrl+O) reads a plain-text file or an RTF document into the Unsorted
List pane; the text is read as UTF-8, and only the text of an RTF document is kept.
<b>Save Unsorted List</b> (Ctrl+U) and <b>Save Sorted List</b> (Ctrl+S) write a pane as a
plain-text file. Copying and saving also leave the text on the clipboard.</p>
<p>Orvanel keeps your options in your user settings (on Linux the file
<i>com.pellacor.orvanel.json</i> in <i>~/.config</i>) and your saved lists in the file
<i>sortedlist.db</i> in the folder <i>com.pellacor.orvanel</i> of your application data
(<i>~/.local/share</i> on Linux, <i>~/Library/Application Support</i> on macOS).</p>
</body></html>
)";

bool writeHelp(const QString& path, const QImage& productPicture)
{
    // Prints the help HTML to an A4 PDF at path, with the product picture supplied from memory.
    // Success is judged only by the file at path having a nonzero size afterwards.
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Orvanel Help"));
    writer.setCreator(QStringLiteral("Orvanel"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter); // the document adds its own
    QTextDocument document;
    // Registered under the same name that the img tag uses, so the heading picture comes from
    // productPicture.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("orvanel.png")), productPicture);
    document.setHtml(QString::fromUtf8(kHelpHtml));
    // print paginates the laid-out document onto the writer's A4 pages.
    document.print(&writer);
    return QFile(path).size() > 0;
}

bool writePicture(const QDir& folder, const QString& name, const QImage& image)
{
    // Writes one picture into folder and fails, with a message on stderr, if it cannot be saved or
    // cannot be read back as an image.
    const QString path = folder.filePath(name);
    // "share" and "ukraine" have no extension, so name the format outright.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", qPrintable(path));
        return false;
    }
    // Read it back the way the program will, to be sure it loads.
    QImageReader reader(path);
    if (reader.read().isNull()) {
        std::fprintf(stderr, "make_resources: %s does not read back\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Created first: Qt's font and text drawing need a GUI application, and the constructor
    // removes Qt's own options, such as -platform, from argc and argv before the count is checked.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_resources <resource folder>\n");
        // Exit code 2 means wrong usage, 1 any failure to create or write, and 0 that every file
        // was written.
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // An existing folder is used as it is; otherwise mkpath creates it along with any missing
    // parent folders.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make_resources: cannot make %s\n", argv[1]);
        return 1;
    }

    // Each entry pairs an output file name with the function that draws it; the two sort entries
    // call sortPicture with their letters in opposite order.
    const struct {
        const char* name;
        std::function<QImage()> draw;
    } pictures[] = {
        {"loadlist.png", loadlistPicture},
        {"ascendingsort.png", [] { return sortPicture(QStringLiteral("A"), QStringLiteral("Z")); }},
        {"clearbothlists.png", clearbothlistsPicture},
        {"descendingsort.png", [] { return sortPicture(QStringLiteral("Z"), QStringLiteral("A")); }},
        {"nosort.png", nosortPicture},
        {"preferences.png", preferencesPicture},
        {"quit.png", quitPicture},
        {"savesortedlist.png", savesortedlistPicture},
        {"saveunsortedlist.png", saveunsortedlistPicture},
        {"orvanel.png", orvanelPicture},
        {"share", sharePicture},
        {"ukraine", ukrainePicture},
    };
    // Pictures are drawn and written in table order; the first failure ends the run with 1, and
    // files already written stay in place.
    for (const auto& picture : pictures)
        if (!writePicture(folder, QString::fromLatin1(picture.name), picture.draw()))
            return 1;

    const QString help = folder.filePath(QStringLiteral("orvanel.pdf"));
    // The product picture is drawn a second time here, for the PDF's heading image.
    if (!writeHelp(help, orvanelPicture())) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", qPrintable(help));
        return 1;
    }
    return 0;
}
