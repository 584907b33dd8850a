#pragma once

#include <filesystem>

#include <QDialog>

class QPlainTextEdit;

namespace foundation {
class Settings;
}

namespace ui {

// The text window "エディター": shows a CP932 text file, every line followed by
// a line break, and lets the user edit it. Closing it (Esc or the frame's
// close button) stores the placement "Editor" and, when the text was edited,
// writes it back as CP932 with CR LF, replacing the file whole; a failed write
// leaves the old file as it was and is not reported.
class frmEditor final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEditor)

public:
    static constexpr const char* kPlacementName = "Editor";

    frmEditor(const foundation::Settings& settings, std::filesystem::path path, QWidget* parent = nullptr);

    const std::filesystem::path& path() const { return m_path; }
    bool changed() const { return m_changed; }

    void done(int result) override;

private:
    void load();
    void save();

    const foundation::Settings& m_settings;
    std::filesystem::path m_path;
    QPlainTextEdit* Text1 = nullptr;
    bool m_changed = false;
};

// Shows the file in the text window, modally: returns when the user has closed
// the window, with the user's edits in the file. A file that cannot be read
// shows an empty text (and is created only when the user types something).
void ShowTextFile(QWidget* parent, const foundation::Settings& settings, const std::filesystem::path& path);

}  // namespace ui
