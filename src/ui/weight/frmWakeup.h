#pragma once

#include <array>
#include <functional>

#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include "foundation/OleDate.h"
#include "gadgets/Calendar.h"
#include "ui/main/MainServices.h"
#include "weight/WeighIn.h"

class QLabel;
class QLineEdit;
class QMenu;

namespace ui {

// What the window that opens the weigh-in lends it.
struct WakeupHooks {
    // Makes a day the shown one, as the main window does: reads it, redraws
    // the sheets and the totals. Empty: the shown day moves there and a
    // redraw is requested.
    std::function<void(foundation::OleDate)> showDay;
    // Keeps the windows responsive for a while (platform::BusyPause when empty).
    std::function<void(int)> busyPause;
};

// The weigh-in window "起床時刻": the wake-up time, body weight and body-fat
// percentage of the shown day, with a month calendar (picCalender) on its
// left that picks the day. Modal. Opens once a day by itself and from the
// main window's 起床 command; it edits the shown day (services.shownDay).
// Esc or the close box ask before dropping unsaved entries; a save (Enter in
// the body-fat box, or the Go picture) writes the day, the profile and the
// settings and closes the window.
class frmWakeup final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmWakeup)

public:
    static constexpr const char* kPlacementName = "Morning";

    frmWakeup(const MainServices& services, WakeupHooks hooks = {}, QWidget* parent = nullptr);
    ~frmWakeup() override;

    // The box texts, in box order: time, weight, body fat.
    std::array<QString, 3> BoxTexts() const;
    QString PromptText() const;
    bool UnsavedChanges() const { return m_unsaved; }
    int InputPosition() const { return m_inputPosition; }
    // The calendar's geometry of its last drawing (for clicks in tests).
    const gadgets::CalendarLayout& CalendarLayout() const { return m_calendar; }

    // Saves as a click on the Go picture does.
    void SaveEntry();
    // The celebration of a reached target weight (also Ctrl+R).
    void Celebrate();
    // Makes a day the shown one as the calendar and its menu do.
    void PickDay(foundation::OleDate date);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CalendarBox;

    void buildWindow();
    void showView(const weight::WeighInView& view);
    void fillOnOpen();
    void fillAfterPick();
    void drawCalendar();
    void calendarClick(QPoint at, Qt::MouseButton button);
    bool windowKey(QKeyEvent* event);
    bool boxKey(int box, QKeyEvent* event);
    void boxFocused(int box);
    bool goShown() const;
    void step(int box, int direction);
    void startBoxDrag(int box);
    int boxOf(const QObject* watched) const;

    MainServices m_services;
    WakeupHooks m_hooks;
    QWidget* picCalender = nullptr;
    std::array<QLineEdit*, 3> txtInput{};
    QLabel* lblPrompt = nullptr;
    QLabel* imgGo = nullptr;
    QLabel* imgLady = nullptr;
    QMenu* mnuPop = nullptr;
    QPixmap imgUp;
    QPixmap imgDn;
    QPixmap imgSizeWE;
    QTimer timDelay;
    QPixmap m_calendarPicture;
    gadgets::CalendarLayout m_calendar;
    bool m_unsaved = false;
    bool m_filling = false;
    int m_inputPosition = 1;
    int m_dragBox = -1;
    int m_dragStartX = 0;
    bool m_pressed = false;
};

// Opens the weigh-in window modally over `parent` and returns when it has
// closed.
void ShowWakeup(const MainServices& services, const WakeupHooks& hooks, QWidget* parent);

}  // namespace ui
