#pragma once

#include "json_decoder.h"

#include "core/content/exercise.h"
#include "core/content/financial_statement.h"
#include "core/content/practice_item.h"
#include "core/content/section.h"
#include "core/content/test_item.h"

// The corpus records read from their JSON objects: fromJson<Section>(record)
// and likewise for PracticeItem, TestItem, Exercise, FinancialStatement,
// StatementSection and StatementLine. Each throws jsonfields::JsonFormatError
// when the record breaks its format; keys are checked in a fixed order, so the
// error reported is always the same one.
namespace corpus_records {

template <typename T> T fromJson(const json_decoder::JsonRecord& record);

template <> Section fromJson(const json_decoder::JsonRecord& record);
template <> PracticeItem fromJson(const json_decoder::JsonRecord& record);
template <> TestItem fromJson(const json_decoder::JsonRecord& record);
template <> Exercise fromJson(const json_decoder::JsonRecord& record);
template <> FinancialStatement fromJson(const json_decoder::JsonRecord& record);
template <> StatementSection fromJson(const json_decoder::JsonRecord& record);
template <> StatementLine fromJson(const json_decoder::JsonRecord& record);

// review_status, "DRAFT_REVIEW_REQUIRED" when absent; that usual value is
// shared rather than stored once per record.
QString reviewStatus(const json_decoder::JsonRecord& record);

} // namespace corpus_records
