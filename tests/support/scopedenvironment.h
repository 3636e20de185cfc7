#pragma once
#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable for the programs this process starts, and takes it away afterwards.
struct ScopedEnvironment {
    QByteArray name;
    ScopedEnvironment(const char* n, const QByteArray& value) : name(n) { qputenv(n, value); }
    ~ScopedEnvironment() { qunsetenv(name.constData()); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};
