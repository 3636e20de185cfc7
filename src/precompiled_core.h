// QtCore headers that nearly every file of the program includes, compiled once per build for the
// libraries that need no widgets.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <string_view>
