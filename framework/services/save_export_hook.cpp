/*
 * Current and Install go through the same per-run slot, so a caller gets the hook most recently
 * installed in this run.
 */
#include "framework/services/save_export_hook.h"

#include "engine/core/run_singleton.h"

namespace org::vandrel::framework::services {

SaveExportHook* SaveExportHook::Current() { return engine::RunInstalled<SaveExportHook>::Get(); }

void SaveExportHook::Install(std::shared_ptr<SaveExportHook> hook) {
  engine::RunInstalled<SaveExportHook>::Install(std::move(hook));
}

}  // namespace org::vandrel::framework::services
