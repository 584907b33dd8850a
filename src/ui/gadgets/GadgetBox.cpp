/*
 * Draws one gadget into an offscreen canvas of the box's size and keeps the pixmap, so a repaint
 * only copies it. Blank drops the pixmap and sets the kind to -1. Draw records the kind and counts
 * every call, and a drawer that throws still leaves its partial picture in place.
 */
#include "ui/gadgets/GadgetBox.h"

#include <QPainter>
#include <exception>

#include "platform/QtCanvas.h"

namespace ui {

const QString GadgetBox::GadgetMimeType = QStringLiteral("application/x-nemlo-gadget");

GadgetBox::GadgetBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GadgetBox::Draw(int kind, const gadgets::GadgetContext& context)
{
    m_kind = kind;
    ++m_draws;
    // At least 1 × 1, so a box that is not laid out yet (size 0) still gets a valid canvas.
    platform::QtCanvas canvas(std::max(1, width()), std::max(1, height()));
    canvas.Clear(foundation::kRgbWhite);
    try {
        gadgets::DrawGadget(canvas, kind, context);
    } catch (const std::exception&) {
        // What was drawn stays; the other panels are drawn all the same.
    }
    m_picture = canvas.pixmap();
    update();
}

void GadgetBox::Blank()
{
    m_kind = -1;
    m_picture = QPixmap();
    update();
}

void GadgetBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // After a resize the kept pixmap no longer fits the box, so white fills the part it leaves
    // bare until the next Draw.
    if (m_picture.isNull() || m_picture.size() != size()) p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) p.drawPixmap(0, 0, m_picture);
}

}  // namespace ui
