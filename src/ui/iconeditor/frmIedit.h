#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "catalogue/FoodRef.h"
#include "iconeditor/IconDocument.h"
#include "ui/main/MainServices.h"

class QImage;
class QLabel;
class QMenu;
class QAction;

namespace platform {
class FileDialogs;
}

namespace ui {

// The icon editor: draws a food's 32 x 32 icon pixel by pixel on an enlarged
// grid (`picEdit`, 12 x 12 pixels a cell) with eight tools (`imgTab1_0` to
// `imgTab1_7`), a palette of 28 colours (`picPalet`), the chosen colour
// (`picColor`) and the picture at its real size (`picTarget`, dragged to
// shift the picture). Opened modally on the food the user chose.
class frmIedit final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmIedit)

public:
    frmIedit(const MainServices& services, platform::FileDialogs& files, QWidget* parent = nullptr);
    ~frmIedit() override;

    // Before Load: the food whose icon is edited (its group folder is also
    // where "名前をつけて保存" starts), and the path of a picture to start
    // with when no food is chosen (an earlier use's picture, or the picture
    // named on the command line).
    void SetSelectedFood(std::optional<catalogue::FoodRef> food) { m_food = std::move(food); }
    void SetPicturePath(const QString& path) { m_path = path; }
    // Set by the main window: the food being dragged from it, so that a food
    // dropped on the editing grid loads its icon.
    std::function<std::optional<catalogue::FoodRef>()> draggedFood;

    // Opening: restores the placement "IconEditor", draws the palette and the
    // tools, and loads the chosen food's icon, else the picture path, else a
    // white picture.
    void Load();

    // Loads a picture file: an icon (".ico" in any letter case) as it is,
    // any other picture by its centred square scaled to 32 x 32; transparent
    // parts become white. `keepUndo` keeps the way back (a drop); otherwise the
    // undo stack is emptied. False, and nothing changes, when the file cannot
    // be read as a picture.
    bool LoadPictureFile(const QString& path, bool keepUndo);

    // The commands of the menus.
    void OpenCommand();       // "ファイル"
    bool SaveOverCommand();   // "上書き保存"
    bool SaveAsCommand();     // "名前をつけて保存"
    void ZoomInCommand();     // "拡大"
    void ZoomOutCommand();    // "縮小"
    void UndoCommand();       // Backspace, Ctrl+Z
    void ChooseTool(iconeditor::Tool tool);
    // The colour of the palette strip at a point of it; nullopt beside the colours.
    std::optional<iconeditor::Rgb> PaletteColourAt(QPoint point) const;

    const iconeditor::IconDocument& document() const { return m_doc; }
    const QString& PicturePath() const { return m_path; }
    const std::optional<catalogue::FoodRef>& SelectedFood() const { return m_food; }

    // The picture as an image, and an image as a picture (over white).
    static QImage ToImage(const iconeditor::Picture& picture);
    static iconeditor::Picture FromImage(const QImage& image);

    static constexpr int kCell = 12;

Q_SIGNALS:
    // A picture was written into the folder of a food group.
    void savedIntoGroup(int group);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildMenus();
    void buildTools();
    bool writePicture(const QString& path);
    void refresh();
    void updateCaption();
    bool editEvent(QEvent* event);
    bool targetEvent(QEvent* event);
    void paintEdit();
    void paintPalette();
    QPoint cellAt(QPoint point) const;

    MainServices m_services;
    platform::FileDialogs& m_files;
    iconeditor::IconDocument m_doc;
    std::optional<catalogue::FoodRef> m_food;
    QString m_path;
    QString m_lastOpened;  // the last path chosen in the open dialog
    bool m_closing = false;

    QWidget* picEdit = nullptr;
    QLabel* picTarget = nullptr;
    QWidget* picPalet = nullptr;
    QLabel* picColor = nullptr;
    std::array<QLabel*, iconeditor::kToolCount> imgTab1{};
    QAction* mnuSaveUwagaki = nullptr;

    // The shape being dragged: its current end cell for the rubber band.
    std::optional<QPoint> m_rubberEnd;
    // A press on the preview that may become a shifting drag.
    std::optional<QPoint> m_targetPress;
};

}  // namespace ui
