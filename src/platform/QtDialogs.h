#pragma once

#include <QPointer>
#include <QWidget>

#include "foundation/UserInterface.h"

namespace platform {

// Message boxes and input boxes on Qt. The caption defaults to the program title.
class QtDialogs final : public foundation::Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void Message(const std::string& text, const std::string& caption = {}) override;
    bool AskYesNo(const std::string& text, const std::string& caption = {}) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& caption = {}) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& caption = {},
                                     const std::string& initial = {}) override;
    std::optional<std::string> InputNumber(const std::string& prompt, const std::string& caption = {},
                                           const std::string& initial = {}) override;

private:
    std::optional<std::string> ask(const std::string& prompt, const std::string& caption, const std::string& initial,
                                   bool number);

    QPointer<QWidget> m_parent;
};

}  // namespace platform
