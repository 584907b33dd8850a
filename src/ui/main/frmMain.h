#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

#include "foundation/Helpers.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "ui/main/MainServices.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace ui {

// The main window: the program's only entry point, alive for the whole run.
// It owns the shown day and every other window is opened from it.
class frmMain final : public QMainWindow, public foundation::StatusLine {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMain)

public:
    explicit frmMain(const MainServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: prepares folders and settings, builds the areas, restores the
    // placement "Main" and starts the back-load, which runs 10 ms after the
    // window has become visible.
    void Load();

    // Enables or disables the Quit command; a disabled Quit blocks closing.
    void CloseButton(bool flag);
    bool QuitEnabled() const;

    void SetStatus(const std::string& text, int rgb) override;
    foundation::Log& log() { return *m_log; }

    // Main-window state shared with the other windows.
    foundation::OleDate ShownDate = 0;
    int CurrentMeal = -1;
    int LastSlot = -1;
    bool DayDirty = false;
    bool MainReady = true;
    bool EditorOpen = false;
    bool StopSpeaking = false;
    int CurrentGroup = 14;
    int DragIconOption = 0;
    int PixelSize = 15;  // twips per pixel

    // The caption: "Nemlo" and the version digits.
    static QString ProgramCaption();

Q_SIGNALS:
    // Emitted when the back-load has finished (the status line shows "…ms").
    void backLoadFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildAreas();
    void layoutAreas();
    void backLoad();
    void setWorkAreasVisible(bool visible);
    void openHelp();
    void editTextFile(const std::filesystem::path& file);

    MainServices m_services;
    std::unique_ptr<foundation::Log> m_log;
    foundation::Stopwatch m_stopwatch;
    QTimer m_timBackLoad;

    QWidget* m_central = nullptr;
    QWidget* m_picTool = nullptr;
    std::array<QLabel*, 8> m_imgTool{};
    QWidget* m_picTop = nullptr;
    QWidget* m_picGrd = nullptr;
    std::array<QWidget*, 2> m_picSidebar{};
    std::array<QWidget*, 8> m_picGadget{};
    QWidget* m_picMBox = nullptr;
    std::array<QWidget*, 3> m_picSheet{};
    QWidget* m_picTabStrip = nullptr;
    QWidget* m_picGrpSheet = nullptr;
    QWidget* m_picStatus = nullptr;
    QLabel* m_lblSys = nullptr;
    QLineEdit* m_txtDumy = nullptr;

    QAction* m_mnuQuit = nullptr;
    QAction* m_mnuSysArrow = nullptr;
    QAction* m_mnuSysEditor = nullptr;
    QAction* m_mnuOptOnedrive = nullptr;
    QMenu* m_mnuOptions = nullptr;
};

}  // namespace ui
