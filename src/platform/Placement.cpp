#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

int TwipsPerPixel(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return 15;
    return std::max(1, static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX())));
}

void RestorePlacement(QWidget* window, const foundation::Settings& settings, std::string_view name)
{
    if (!window || window->isMaximized() || window->isMinimized()) return;
    const double tpp = TwipsPerPixel(window);
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect frame = window->frameGeometry();
    foundation::Placement designed{frame.x() * tpp, frame.y() * tpp, frame.width() * tpp, frame.height() * tpp};
    foundation::Placement p = foundation::RestoredPlacement(settings.GetWinText(name), avail.width() * tpp,
                                                            avail.height() * tpp, designed);
    // The stored bounds are the outer frame; Qt sizes the client area.
    const int extraW = frame.width() - window->width();
    const int extraH = frame.height() - window->height();
    window->move(static_cast<int>(std::lround(p.left / tpp)), static_cast<int>(std::lround(p.top / tpp)));
    window->resize(std::max(1, static_cast<int>(std::lround(p.width / tpp)) - extraW),
                   std::max(1, static_cast<int>(std::lround(p.height / tpp)) - extraH));
}

void StorePlacement(QWidget* window, const foundation::Settings& settings, std::string_view name)
{
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    const double tpp = TwipsPerPixel(window);
    const QRect frame = window->frameGeometry();
    foundation::Placement p{frame.x() * tpp, frame.y() * tpp, frame.width() * tpp, frame.height() * tpp};
    settings.PutWin(name, foundation::PlacementText(p));
}

}  // namespace platform
