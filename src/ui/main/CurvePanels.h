#pragma once

#include <functional>

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "analyzer/GlycemicClasses.h"
#include "foundation/OleDate.h"
#include "ui/main/MainServices.h"

class QWidget;

namespace ui {

// The glycogen curve and the blood-sugar curve of the shown day in two of
// the main window's side panels, redrawn whenever the day changes. In the
// glycogen panel the lowest 24 pixels are its time strip: the pointer over it
// shows the moment in the status line, a click there books the pending food
// at that moment. The blood-sugar curve is the one of the meal under the
// pointer or last placed (the latest meal when there is none).
class CurvePanels final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurvePanels)

public:
    // `status` is the main window's status line; `recordAt` books the
    // pending food at a moment (the main window's RecordAt).
    CurvePanels(const MainServices& services, const analyzer::GlycemicClasses& classes, QWidget* glycogenPanel,
                QWidget* bloodSugarPanel, foundation::StatusLine& status,
                std::function<void(foundation::OleDate)> recordAt, QObject* parent = nullptr);

    // Draws both curves again (sets the shown day's GlycogenCarry).
    void Redraw();

    const QPixmap& GlycogenPicture() const { return m_glycogen; }
    const QPixmap& BloodSugarPicture() const { return m_bloodSugar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inTimeStrip(int y) const;

    MainServices m_services;
    const analyzer::GlycemicClasses& m_classes;
    QPointer<QWidget> m_glycogenPanel;
    QPointer<QWidget> m_bloodSugarPanel;
    foundation::StatusLine& m_status;
    std::function<void(foundation::OleDate)> m_recordAt;
    QPixmap m_glycogen;
    QPixmap m_bloodSugar;
};

}  // namespace ui
