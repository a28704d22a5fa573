#pragma once

#include "ui/widgets/report_sheet.h"

class Providers;

// How the report sheet of a reading page hands a report over: to the
// content-report service, read when the report is sent.
ui::ContentReportSender contentReportSender(Providers& providers);
