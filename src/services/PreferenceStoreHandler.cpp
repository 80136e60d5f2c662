/*
 * Passes typed reads and writes to the platform's preference store. The store pointer is taken
 * once, in the constructor, so the platform's store must be in place before this object is built;
 * one set later goes unnoticed. Every accessor tests that pointer, and the setters share one error
 * report.
 */
#include "services/PreferenceStoreHandler.h"

#include "engine/Engine.h"

namespace quenby {

PreferenceStoreHandler::PreferenceStoreHandler(engine::Engine& engine)
    : engine_(engine), store_(engine.platform.preferences) {}

void PreferenceStoreHandler::ReportMissingStore(const std::string& saveKey) {
  if (missingStoreReported_) return;
  // Set on the first dropped write, so the log names only that key however many saves follow;
  // reads never trigger the report.
  missingStoreReported_ = true;
  engine_.log.Error("No preference store: \"{0}\" and later saves are not kept", saveKey);
}

std::string PreferenceStoreHandler::GetStringData(const std::string& saveKey) {
  return store_ != nullptr ? store_->GetString(saveKey, "") : std::string();
}

void PreferenceStoreHandler::SetStringData(const std::string& saveKey,
                                           const std::string& saveValue) {
  if (store_ == nullptr) return ReportMissingStore(saveKey);
  store_->SetString(saveKey, saveValue);
}

int32_t PreferenceStoreHandler::GetIntData(const std::string& saveKey) {
  return store_ != nullptr ? store_->GetInt(saveKey, 0) : 0;
}

void PreferenceStoreHandler::SetIntData(const std::string& saveKey, int32_t saveValue) {
  if (store_ == nullptr) return ReportMissingStore(saveKey);
  store_->SetInt(saveKey, saveValue);
}

float PreferenceStoreHandler::GetFloatData(const std::string& saveKey) {
  return store_ != nullptr ? store_->GetFloat(saveKey, 0.0f) : 0.0f;
}

void PreferenceStoreHandler::SetFloatData(const std::string& saveKey, float saveValue) {
  if (store_ == nullptr) return ReportMissingStore(saveKey);
  store_->SetFloat(saveKey, saveValue);
}

}  // namespace quenby
