/*
 * An icon editor dialog over an iconeditor document, m_doc, which holds the picture, tool, colour,
 * undo and changed state. This class turns mouse, key and menu input into calls on the document
 * and then calls refresh to repaint the cell grid, the actual-size preview and the colour swatch.
 * Load starts a session from m_food or m_path. Files are read into a square picture of the icon
 * size and written as ICO atomically, and a save into a food-group folder emits savedIntoGroup.
 * Closing stores the placement and asks to save a changed drawing, and m_closing lets the closing
 * steps run only once.
 */
#include "ui/iconeditor/frmIedit.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "platform/FileDialogs.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "ui/main/frmMain.h"

namespace ui {
namespace {

using iconeditor::kIconSize;
using iconeditor::Rgb;
using iconeditor::Tool;

// Each icon pixel is shown as a kCell × kCell square in the edit area.
constexpr int kEditSide = kIconSize * frmIedit::kCell;  // 384
constexpr int kPaletteWidth = 400;
constexpr int kPaletteHeight = 40;
constexpr int kPaletteColumnCount = 15;  // 14 colours and a free column
const QColor kChosenTool(80, 126, 128);

// Unpacks an 0xRRGGBB value; for example, 0x3366FF gives red 0x33, green 0x66 and blue 0xFF.
QColor qColor(Rgb c)
{
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

// In tool order: entry i is the tooltip of Tool i + 1.
const char* const kToolTips[iconeditor::kToolCount] = {"ペン", "ブラシ", "塗りつぶし", "直線",
                                                       "四角", "塗りつぶし四角", "楕円", "塗りつぶし楕円"};

// The picture of tool i (0 to 7) on 28 x 28 pixels.
QPixmap toolPicture(int i)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    // Tool values start at 1, so picture i shows Tool i + 1.
    switch (static_cast<Tool>(i + 1)) {
    case Tool::Pen: {
        QPainterPath pen;
        pen.moveTo(6, 22);
        pen.lineTo(8, 16);
        pen.lineTo(20, 4);
        pen.lineTo(24, 8);
        pen.lineTo(12, 20);
        pen.closeSubpath();
        p.setBrush(QColor(255, 220, 120));
        p.drawPath(pen);
        break;
    }
    case Tool::Brush:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(11, 5, 6, 18);
        p.drawRect(5, 11, 18, 6);
        break;
    case Tool::Fill: {
        QPainterPath bucket;
        bucket.moveTo(6, 12);
        bucket.lineTo(14, 4);
        bucket.lineTo(22, 12);
        bucket.lineTo(14, 20);
        bucket.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(bucket);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QRectF(19, 16, 6, 8));
        break;
    }
    case Tool::Line: p.drawLine(5, 23, 23, 5); break;
    case Tool::Rectangle: p.drawRect(5, 7, 18, 14); break;
    case Tool::FilledRectangle:
        p.setBrush(Qt::black);
        p.drawRect(5, 7, 18, 14);
        break;
    case Tool::Ellipse: p.drawEllipse(QRectF(4, 7, 20, 14)); break;
    case Tool::FilledEllipse:
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(4, 7, 20, 14));
        break;
    }
    return pixmap;
}

// A plain widget that lets its owner paint it.
QWidget* paintArea(QWidget* parent, const char* name, QSize size)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFixedSize(size);
    // Qt does not erase the area before painting, so the owner's event filter must paint the whole
    // area itself.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    return w;
}

}  // namespace

frmIedit::frmIedit(const MainServices& services, platform::FileDialogs& files, QWidget* parent)
    : QDialog(parent), m_services(services), m_files(files)
{
    setObjectName(QStringLiteral("frmIedit"));
    setWindowTitle(QStringLiteral("アイコンエディター"));
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog takes the fixed size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* area = new QWidget(this);
    area->setFixedSize(48 + kEditSide + 64, 8 + kEditSide + 8 + kPaletteHeight + 8);
    layout->addWidget(area);
    buildMenus();
    // buildMenus must run first, because the bar is found here by its object name.
    layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("menuBar")));

    // One pixel larger than kEditSide, so the closing grid lines drawn at kEditSide still fit.
    picEdit = paintArea(area, "picEdit", QSize(kEditSide + 1, kEditSide + 1));
    picEdit->move(44, 8);
    // Without tracking, moves arrive only while a button is held; editEvent checks the buttons as
    // well.
    picEdit->setMouseTracking(false);
    picEdit->setAcceptDrops(true);
    picEdit->setCursor(Qt::CrossCursor);
    // All painting and input of the three areas and the tool labels are handled in eventFilter.
    picEdit->installEventFilter(this);

    picTarget = new QLabel(area);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    picTarget->setFixedSize(kIconSize, kIconSize);
    picTarget->move(44 + kEditSide + 16, 8);
    picTarget->setToolTip(QStringLiteral("ドラッグで位置調整"));
    picTarget->setCursor(Qt::SizeAllCursor);
    picTarget->installEventFilter(this);

    picColor = new QLabel(area);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColor->setFixedSize(kIconSize, kIconSize);
    picColor->move(44 + kEditSide + 16, 8 + kIconSize + 16);

    picPalet = paintArea(area, "picPalet", QSize(kPaletteWidth, kPaletteHeight));
    picPalet->move(44, 8 + kEditSide + 8);
    picPalet->setCursor(Qt::PointingHandCursor);
    picPalet->installEventFilter(this);

    // buildTools needs picEdit's parent, and ChooseTool inside it needs the labels, so it runs
    // after picEdit exists.
    buildTools();
    // No child takes focus, so arrow keys, Backspace and Esc always reach this dialog's
    // keyPressEvent.
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
}

frmIedit::~frmIedit() = default;

void frmIedit::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // With a null menu, the action sits directly on the bar; the slot runs with this dialog as its
    // context object.
    auto addAction = [this](QMenuBar* menuBar, QMenu* menu, const char* name, const QString& caption, auto slot) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        if (menu) menu->addAction(action);
        else menuBar->addAction(action);
        return action;
    };
    addAction(bar, nullptr, "mnuFile", QStringLiteral("ファイル"), [this] { OpenCommand(); });
    QMenu* save = bar->addMenu(QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("mnuSave"));
    mnuSaveUwagaki = addAction(bar, save, "mnuSaveUwagaki", QStringLiteral("上書き保存"), [this] { SaveOverCommand(); });
    addAction(bar, save, "mnuSaveNew", QStringLiteral("名前をつけて保存"), [this] { SaveAsCommand(); });
    addAction(bar, nullptr, "mnuLarge", QStringLiteral("拡大"), [this] { ZoomInCommand(); });
    addAction(bar, nullptr, "mnuSmall", QStringLiteral("縮小"), [this] { ZoomOutCommand(); });
    addAction(bar, nullptr, "mnuQuit", QStringLiteral("終了"), [this] { close(); });
}

void frmIedit::buildTools()
{
    for (int i = 0; i < iconeditor::kToolCount; ++i) {
        auto* label = new QLabel(picEdit->parentWidget());
        label->setObjectName(QStringLiteral("imgTab1_%1").arg(i));
        label->setFixedSize(32, 32);
        label->move(6, 8 + i * 40);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(toolPicture(i));
        label->setToolTip(QString::fromUtf8(kToolTips[i]));
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
        imgTab1[static_cast<size_t>(i)] = label;
    }
    ChooseTool(Tool::Pen);
}

void frmIedit::Load()
{
    // Cleared so that a dialog shown again after closing goes through the closing questions again.
    m_closing = false;
    adjustSize();  // the placement is centred on the window's real size
    platform::RestorePlacement(this, m_services.settings, "IconEditor");
    m_doc.SetColour(iconeditor::kBlack);
    ChooseTool(Tool::Pen);
    bool loaded = false;
    // A set food takes priority: its icon path replaces m_path. Without an icon path, or when
    // reading fails, the editor starts on an empty picture.
    if (m_food) {
        const std::filesystem::path icon = m_services.groups.IconPath(*m_food);
        if (!icon.empty()) {
            m_path = platform::ToQt(icon);
            loaded = LoadPictureFile(m_path, false);
        }
    } else if (!m_path.isEmpty()) {
        loaded = LoadPictureFile(m_path, false);
    }
    if (!loaded) m_doc.Load(iconeditor::Picture{});
    refresh();
}

QImage frmIedit::ToImage(const iconeditor::Picture& picture)
{
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) image.setPixel(x, y, 0xFF000000u | picture.At(x, y));
    return image;
}

iconeditor::Picture frmIedit::FromImage(const QImage& source)
{
    // Transparent parts show the white page underneath.
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // drawImage also scales a source of another size into the icon square.
        p.drawImage(QRect(0, 0, kIconSize, kIconSize), source);
    }
    iconeditor::Picture picture;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) picture.Set(x, y, image.pixel(x, y) & 0xFFFFFF);
    return picture;
}

bool frmIedit::LoadPictureFile(const QString& path, bool keepUndo)
{
    // Returns false, leaving the picture as it was, for an empty path, an unreadable file or data
    // no decoder accepts.
    if (path.isEmpty()) return false;
    const std::optional<std::string> bytes = foundation::ReadFileBytes(platform::PathFromQt(path));
    if (!bytes) return false;
    const QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QImage image;
    const bool icon = iconeditor::IsIconFileName(platform::FromQt(QFileInfo(path).fileName()));
    // Names IsIconFileName accepts try the ICO decoder first; every file falls back to automatic
    // format detection.
    if (icon) image = QImage::fromData(data, "ICO");
    if (image.isNull()) image = QImage::fromData(data);  // any picture, also a bitmap inside an ".ico"
    if (image.isNull()) return false;
    if (!icon) {
        // Other pictures are cropped to the square CentredSquare picks before scaling, so they are
        // not stretched.
        const iconeditor::Square sq = iconeditor::CentredSquare(image.width(), image.height());
        image = image.copy(sq.left, sq.top, sq.side, sq.side)
                    .scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (image.size() != QSize(kIconSize, kIconSize)) {
        // An icon of another size is scaled to the icon square, which can stretch a non-square
        // icon.
        image = image.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // keepUndo is passed on to the document; only a dropped file passes true.
    m_doc.Load(FromImage(image), keepUndo);
    refresh();
    return true;
}

void frmIedit::OpenCommand()
{
    const QString folder = platform::ToQt(m_services.folder.iconRoot);
    const QString path = m_files.OpenFile(
        this, {QStringLiteral("ファイルを開く"),
               {QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("テキストファイル(*.ico)")},
               folder,
               {}});
    if (path.isEmpty()) return;
    // Remembered even when reading fails, and offered as the default name by SaveAsCommand.
    m_lastOpened = path;
    if (!LoadPictureFile(path, false)) {
        m_services.dialogs.Message(platform::FromQt(path) + " は読めません。");
        return;
    }
    // m_path changes only after a successful load.
    m_path = path;
    updateCaption();
}

bool frmIedit::SaveOverCommand()
{
    // With no file name yet, the save dialog asks for one.
    if (m_path.isEmpty()) return SaveAsCommand();
    // A No answer returns false, which keeps the window open when closeEvent calls this.
    if (!m_services.dialogs.AskYesNo("上書きします。よろしいですか？")) return false;
    return writePicture(m_path);
}

bool frmIedit::SaveAsCommand()
{
    QString folder = platform::ToQt(m_services.folder.iconRoot);
    // An edited food's group folder takes priority over the icon root.
    if (m_food) folder = platform::ToQt(m_services.groups.Folder(m_food->group));
    QString path = m_files.SaveFile(this, {QStringLiteral("名前を付けて保存"),
                                           {QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("アイコン(*.ico)")},
                                           folder,
                                           m_lastOpened});
    if (path.isEmpty()) return false;
    path = platform::ToQt(iconeditor::WithIconExtension(platform::FromQt(path)));
    // m_path takes the new name before the write.
    m_path = path;
    return writePicture(path);
}

bool frmIedit::writePicture(const QString& path)
{
    const std::filesystem::path file = platform::PathFromQt(path);
    if (!foundation::WriteFileAtomically(file, iconeditor::EncodeIco(m_doc.picture()))) {
        // Unlike a silent failure, the drawing stays marked as changed.
        m_services.dialogs.Message(platform::FromQt(path) + " が書けません。");
        return false;
    }
    m_doc.MarkSaved();
    updateCaption();
    // The name of the file's folder is matched against the group captions. A file in a folder
    // named after a group emits that group's index; any other folder emits nothing.
    const int group = catalogue::GroupOfCaption(file.parent_path().filename().string());
    if (group >= 0) Q_EMIT savedIntoGroup(group);
    return true;
}

void frmIedit::ZoomInCommand()
{
    m_doc.ZoomIn();
    refresh();
}

void frmIedit::ZoomOutCommand()
{
    m_doc.ZoomOut();
    refresh();
}

void frmIedit::UndoCommand()
{
    // Repaints only when the document actually stepped back.
    if (m_doc.Undo()) refresh();
}

void frmIedit::ChooseTool(Tool tool)
{
    m_doc.SetTool(tool);
    for (int i = 0; i < iconeditor::kToolCount; ++i) {
        QLabel* label = imgTab1[static_cast<size_t>(i)];
        QPalette p = label->palette();
        // The chosen tool's label gets the highlight colour, and every other label gets the
        // dialog's window colour.
        p.setColor(QPalette::Window, i + 1 == static_cast<int>(tool) ? kChosenTool : palette().color(QPalette::Window));
        label->setPalette(p);
    }
}

std::optional<Rgb> frmIedit::PaletteColourAt(QPoint point) const
{
    // For example, a 400 × 40 palette gives columns 26 pixels wide and rows 20 pixels high, so the
    // point (60, 25) is column 2, row 1, which is entry kPaletteColumns + 2. Negative points, and
    // columns at or past kPaletteColumns, give no colour. This geometry must match paintPalette.
    const int columnWidth = (picPalet->width() - 10) / kPaletteColumnCount;
    const int rowHeight = picPalet->height() / 2;
    if (point.x() < 0 || point.y() < 0 || columnWidth <= 0 || rowHeight <= 0) return std::nullopt;
    const int column = point.x() / columnWidth, row = point.y() / rowHeight;
    if (column >= iconeditor::kPaletteColumns || row >= 2) return std::nullopt;
    return iconeditor::kPalette[static_cast<size_t>(row * iconeditor::kPaletteColumns + column)];
}

void frmIedit::updateCaption()
{
    setWindowTitle(m_path.isEmpty() ? QStringLiteral("アイコンエディター") : m_path);
}

void frmIedit::refresh()
{
    // Called after every document change; it updates the preview, the swatch, the edit area and
    // the caption together.
    picTarget->setPixmap(QPixmap::fromImage(ToImage(m_doc.picture())));
    QPixmap colour(kIconSize, kIconSize);
    colour.fill(Qt::transparent);
    {
        QPainter p(&colour);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::gray);
        p.setBrush(qColor(m_doc.colour()));
        p.drawEllipse(QRectF(3, 3, 26, 26));
    }
    picColor->setPixmap(colour);
    picEdit->update();
    updateCaption();
}

QPoint frmIedit::cellAt(QPoint point) const
{
    // Clamped, so a point dragged past an edge maps to the first or last cell of that row or
    // column.
    return {std::clamp(point.x() / kCell, 0, kIconSize - 1), std::clamp(point.y() / kCell, 0, kIconSize - 1)};
}

void frmIedit::paintEdit()
{
    QPainter p(picEdit);
    const iconeditor::Picture& picture = m_doc.picture();
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) p.fillRect(x * kCell, y * kCell, kCell, kCell, qColor(picture.At(x, y)));
    p.setPen(palette().color(QPalette::Dark));  // the colour of button shadows
    for (int i = 0; i <= kIconSize; ++i) {
        p.drawLine(i * kCell, 0, i * kCell, kEditSide);
        p.drawLine(0, i * kCell, kEditSide, i * kCell);
    }
    const auto start = m_doc.shapeStart();
    // The band is drawn only while a shape has been started and the pointer's cell is known.
    if (!start || !m_rubberEnd) return;
    // The rubber band through the centres of the start and the current cell.
    const QPoint a(start->first * kCell + kCell / 2, start->second * kCell + kCell / 2);
    const QPoint b(m_rubberEnd->x() * kCell + kCell / 2, m_rubberEnd->y() * kCell + kCell / 2);
    // Drawing in white with XOR inverts the pixels beneath, so the band shows on any colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Rectangles get a dotted band; lines and ellipses get a solid one.
    p.setPen(QPen(Qt::white, 1, m_doc.tool() == Tool::Rectangle || m_doc.tool() == Tool::FilledRectangle
                                    ? Qt::DotLine
                                    : Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    const QRect box = QRect(a, b).normalized();
    switch (m_doc.tool()) {
    case Tool::Line: p.drawLine(a, b); break;
    case Tool::Rectangle:
    case Tool::FilledRectangle: p.drawRect(box); break;
    // Every tool other than the line and the two rectangles draws an ellipse band.
    default: p.drawEllipse(box); break;
    }
}

void frmIedit::paintPalette()
{
    QPainter p(picPalet);
    p.fillRect(picPalet->rect(), palette().color(QPalette::Window));
    const int columnWidth = (picPalet->width() - 10) / kPaletteColumnCount;
    const int rowHeight = picPalet->height() / 2;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < iconeditor::kPaletteColumns; ++column) {
            // Each cell is one pixel smaller than its step, so the drawn frames do not overlap.
            const QRect cell(column * columnWidth, row * rowHeight, columnWidth - 1, rowHeight - 1);
            p.fillRect(cell, qColor(iconeditor::kPalette[static_cast<size_t>(row * iconeditor::kPaletteColumns + column)]));
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(cell);
        }
    }
}

bool frmIedit::editEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint: paintEdit(); return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Presses of other buttons are swallowed without drawing.
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return true;
        const QPoint cell = cellAt(mouse->position().toPoint());
        m_doc.Press(cell.x(), cell.y(),
                    mouse->button() == Qt::LeftButton ? iconeditor::Button::Left : iconeditor::Button::Right,
                    mouse->modifiers() & Qt::AltModifier);
        // The band's end starts at the pressed cell and follows each move until the release.
        m_rubberEnd = cell;
        refresh();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves without the left or right button held do nothing.
        if (!(mouse->buttons() & (Qt::LeftButton | Qt::RightButton))) return true;
        const QPoint cell = cellAt(mouse->position().toPoint());
        m_doc.Move(cell.x(), cell.y());
        m_rubberEnd = cell;
        refresh();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint cell = cellAt(mouse->position().toPoint());
        // The release ends the stroke or shape at its cell, and the band is cleared.
        m_doc.Release(cell.x(), cell.y());
        m_rubberEnd.reset();
        refresh();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = drag->mimeData();
        // Accepts file drags, and food drags only when a draggedFood hook is set; everything else
        // is refused.
        if (data->hasUrls() || (data->hasFormat(frmMain::FoodDragMimeType) && draggedFood)) drag->acceptProposedAction();
        else drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (data->hasFormat(frmMain::FoodDragMimeType) && draggedFood) {
            const std::optional<catalogue::FoodRef> food = draggedFood();
            // A food drag that yields no food is dropped without being accepted.
            if (!food) return true;
            const std::filesystem::path icon = m_services.groups.IconPath(*food);
            if (LoadPictureFile(platform::ToQt(icon), false)) {
                // The food becomes the one edited: "上書き保存" writes its icon.
                m_food = food;
                m_path = platform::ToQt(icon);
                updateCaption();
            }
        } else if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile()) {
            // Only the first local file is read, with undo kept. m_path and m_food stay as they
            // were, so a later overwrite goes to the earlier target.
            LoadPictureFile(data->urls().front().toLocalFile(), true);
        }
        // Accepted even when the picture could not be read.
        drop->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

bool frmIedit::targetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Remembers where a left press on the preview began.
        if (mouse->button() == Qt::LeftButton) m_targetPress = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_targetPress || mouse->button() != Qt::LeftButton) return true;
        const QPoint d = mouse->position().toPoint() - *m_targetPress;
        m_targetPress.reset();
        // A release at the press point shifts nothing.
        if (d.isNull()) return true;
        using iconeditor::Direction;
        // The larger component of the drag decides the single shift. For example, (+7, −3) shifts
        // right and (2, −9) shifts up.
        if (std::abs(d.x()) > std::abs(d.y())) m_doc.ShiftPicture(d.x() > 0 ? Direction::Right : Direction::Left);
        else m_doc.ShiftPicture(d.y() > 0 ? Direction::Down : Direction::Up);
        refresh();
        return true;
    }
    default: return false;
    }
}

bool frmIedit::eventFilter(QObject* watched, QEvent* event)
{
    // Each area's events go to its own handler, which decides whether they are consumed.
    if (watched == picEdit) return editEvent(event);
    if (watched == picTarget) return targetEvent(event);
    if (watched == picPalet) {
        if (event->type() == QEvent::Paint) {
            paintPalette();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (const std::optional<Rgb> colour = PaletteColourAt(mouse->position().toPoint())) {
                    m_doc.SetColour(*colour);
                    refresh();
                }
            }
            // Every release on the palette is consumed, whether or not it picked a colour.
            return true;
        }
        return false;
    }
    // A release on a tool label chooses that tool, Tool i + 1.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < iconeditor::kToolCount; ++i) {
            if (watched == imgTab1[static_cast<size_t>(i)]) {
                ChooseTool(static_cast<Tool>(i + 1));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmIedit::keyPressEvent(QKeyEvent* event)
{
    using iconeditor::Direction;
    const int key = event->key();
    // Backspace or Ctrl+Z undoes.
    if (key == Qt::Key_Backspace || (key == Qt::Key_Z && (event->modifiers() & Qt::ControlModifier))) {
        UndoCommand();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        m_doc.ShiftPicture(key == Qt::Key_Up     ? Direction::Up
                           : key == Qt::Key_Down ? Direction::Down
                           : key == Qt::Key_Left ? Direction::Left
                                                 : Direction::Right);
        refresh();
    } else if (key == Qt::Key_Escape || key == Qt::Key_F2 || key == Qt::Key_F4) {
        close();
    } else if (key != Qt::Key_F1) {
        QDialog::keyPressEvent(event);
    }
}

void frmIedit::reject()
{
    // The window system's close button and Esc go through the closing steps.
    close();
}

void frmIedit::closeEvent(QCloseEvent* event)
{
    // Once the closing steps have run, any further close is accepted without asking again.
    if (m_closing) {
        event->accept();
        return;
    }
    // Stored before the question, so the placement is kept even when the close is then cancelled.
    platform::StorePlacement(this, m_services.settings, "IconEditor");
    if (m_doc.changed()) {
        switch (m_services.dialogs.AskYesNoCancel("変更があります。保存しますか？")) {
        case foundation::Dialogs::Answer::Yes: {
            // Without a name the save dialog asks for one, so the drawing is
            // not lost; a cancelled save or overwrite keeps the window open.
            const bool saved = m_path.isEmpty() ? SaveAsCommand() : SaveOverCommand();
            if (!saved) {
                event->ignore();
                return;
            }
            break;
        }
        // No throws away the document's undo and closes without saving.
        case foundation::Dialogs::Answer::No: m_doc.DiscardUndo(); break;
        case foundation::Dialogs::Answer::Cancel: event->ignore(); return;
        }
    }
    m_closing = true;
    event->accept();
    // The dialog ends with Accepted whichever answer led here.
    QDialog::done(QDialog::Accepted);
}

}  // namespace ui
