#pragma once

#include "ui/widgets/report_sheet.h"

class Providers;

// How the report sheet of a reading page hands a report to the cloud: one new
// document in "content_reports". Fails when the cloud store is not there.
ui::ContentReportSender contentReportSender(Providers& providers);
