#pragma once

#include <filesystem>

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace foundation {
class Settings;
}

namespace ui {

// The text window "エディター": shows a CP932 text file, every line followed by
// a line break, and lets the user edit it. Its placement "Editor" is restored
// when it is shown (the frame's size is known only then). Closing it (Esc or
// the frame's close button) stores the placement and, when the text was
// edited, writes it back as CP932 with CR LF, replacing the file whole.
// A file that exists but cannot be read whole is shown read-only with the
// error, and is never written. A failed write leaves the old file as it was,
// is shown in the window, and keeps it open once, so the text is not lost
// unseen; closing again gives up.
class frmEditor final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEditor)

public:
    static constexpr const char* kPlacementName = "Editor";

    frmEditor(const foundation::Settings& settings, std::filesystem::path path, QWidget* parent = nullptr);

    const std::filesystem::path& path() const { return m_path; }
    bool changed() const { return m_changed; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    bool save();
    void showError(const QString& text);

    const foundation::Settings& m_settings;
    std::filesystem::path m_path;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* lblError = nullptr;
    bool m_changed = false;
    bool m_unreadable = false;  // the file is there but was not read: never written
    bool m_placed = false;
};

// Shows the file in the text window, modally: returns when the user has closed
// the window, with the user's edits in the file. A missing file shows an empty
// text (and is created only when the user types something).
void ShowTextFile(QWidget* parent, const foundation::Settings& settings, const std::filesystem::path& path);

}  // namespace ui
