#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable (or removes it, for a null value) for the lifetime
// of the object and then gives it back its former state, so that one test's
// choice does not leak into the next.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), former_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentScope() {
        if (wasSet_)
            qputenv(name_, former_);
        else
            qunsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray former_;
};
