#pragma once
#include <QString>

class JobSettings;

// The job's log as the engine writes it: "<OutputFolder>/<ProjectName>.log", from the texts as they
// stand.
QString LogFilePath(const JobSettings& job);
