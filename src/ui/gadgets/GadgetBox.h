#pragma once

#include <QPixmap>
#include <QWidget>

#include "gadgets/Gadget.h"

namespace ui {

// A picture box that shows one gadget. The drawing is made on a canvas of the
// box's size and kept, so a repaint only copies it.
class GadgetBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GadgetBox)

public:
    explicit GadgetBox(QWidget* parent = nullptr);

    // Draws the kind with the gathered context; a kind outside 0..15 leaves
    // the box white. A drawer that throws leaves the box as far as it got.
    void Draw(int kind, const gadgets::GadgetContext& context);
    // White, nothing drawn (for a panel without a kind).
    void Blank();

    int Kind() const { return m_kind; }
    const QPixmap& Picture() const { return m_picture; }
    // How many times the box has been drawn.
    long long DrawCount() const { return m_draws; }

    // The drag data type of a gadget kind dragged from the gadget list.
    static const QString GadgetMimeType;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_kind = -1;
    long long m_draws = 0;
};

}  // namespace ui
