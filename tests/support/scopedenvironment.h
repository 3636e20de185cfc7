#pragma once
#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable for the programs this process starts (and for what reads the
// environment here), and puts back what was there before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (wasSet_)
            qputenv(name_.constData(), previous_);
        else
            qunsetenv(name_.constData());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray name_;
    bool wasSet_;
    QByteArray previous_;
};
