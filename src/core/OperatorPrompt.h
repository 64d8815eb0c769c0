#pragma once

#include <QString>

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { YesNo, OkCancel };
enum class PromptAnswer { Yes, No, Ok, Cancel };

// How plain classes speak to the operator. The desktop program answers with
// message boxes, the command line with the terminal, tests with a recorder.
// Texts, captions and icons belong to the behaviour and are kept exact.
class OperatorPrompt {
public:
    virtual ~OperatorPrompt() = default;
    virtual void message(const QString& text, const QString& caption, PromptIcon icon) = 0;
    virtual PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                             PromptButtons buttons, PromptAnswer defaultAnswer) = 0;
    virtual void progress(const QString& text, int percent) = 0;
    virtual void setBusy(bool busy) = 0;
};

// A prompt that shows nothing and answers every question with its default.
class SilentPrompt : public OperatorPrompt {
public:
    void message(const QString&, const QString&, PromptIcon) override {}
    PromptAnswer ask(const QString&, const QString&, PromptIcon, PromptButtons,
                     PromptAnswer defaultAnswer) override {
        return defaultAnswer;
    }
    void progress(const QString&, int) override {}
    void setBusy(bool) override {}
};

// Shows the busy cursor for the lifetime of the object, also when an error
// leaves the block.
class BusyScope {
public:
    explicit BusyScope(OperatorPrompt& prompt) : prompt_(prompt) { prompt_.setBusy(true); }
    ~BusyScope() { prompt_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    OperatorPrompt& prompt_;
};
