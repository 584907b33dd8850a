#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <optional>

#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;

namespace ui {

// The keyword window: asks for a search word (`txtKwd`), run with Enter or the
// run picture `imgExec`; Esc, the close picture `imgQuit` or a click on the
// window's free area close it without a word. The last word is kept as the
// setting "Grep", the placement as "wFind".
class frmFind final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFind)

public:
    explicit frmFind(const MainServices& services, QWidget* parent = nullptr);

    // Shows the window modally; the keyword, empty when there is none.
    QString Run();
    const QString& Keyword() const { return m_keyword; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    MainServices m_services;
    QString m_keyword;
    QLineEdit* txtKwd = nullptr;
    QLabel* imgExec = nullptr;
    QLabel* imgQuit = nullptr;
    std::optional<QPoint> m_press;
};

}  // namespace ui
