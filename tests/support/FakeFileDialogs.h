#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "platform/FileDialogs.h"

namespace testsupport {

// Records what each file dialog was asked to show and answers from a queue
// (an empty answer is a cancel).
class FakeFileDialogs final : public platform::FileDialogs {
public:
    QString OpenFile(QWidget*, const platform::FileDialogRequest& request) override { return answer(request); }
    QString SaveFile(QWidget*, const platform::FileDialogRequest& request) override { return answer(request); }
    QString ChooseFolder(QWidget*, const QString& title, const QString& folder) override
    {
        return answer({title, {}, folder, {}});
    }

    std::vector<platform::FileDialogRequest> requests;
    std::deque<QString> answers;

private:
    QString answer(const platform::FileDialogRequest& request)
    {
        requests.push_back(request);
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace testsupport
