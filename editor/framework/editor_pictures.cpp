#include "editor/framework/editor_pictures.h"

#include "editor/framework/DIB_CLASS.h"

#include <utility>

namespace {

// A put-off load and the entries it fills.
struct PutOffGroup {
  bool entries[kEditorPictureCount] = {};
  std::function<void()> load;
};

// The loads are destroyed before the surfaces they may still be filling.
struct Store {
  DIB_CLASS pictures[kEditorPictureCount];
  DIB_CLASS outside;
  std::vector<PutOffGroup> groups;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::vector<PutOffGroup>& Groups() { return TheStore().groups; }

// Runs the group's load once; the group is cleared first, as its load asks for its own entries.
void RunGroup(std::size_t index) {
  std::function<void()> load = std::move(Groups()[index].load);
  Groups()[index] = PutOffGroup{};
  if (load) load();
}

}  // namespace

DIB_CLASS& EditorPicture(int index) {
  Store& store = TheStore();
  if (index < 0 || index >= kEditorPictureCount) {
    store.outside.ReleaseAll();
    return store.outside;
  }
  for (std::size_t k = 0; k < store.groups.size(); ++k)
    if (store.groups[k].load && store.groups[k].entries[index]) RunGroup(k);
  return store.pictures[index];
}

void PutOffEditorPictures(const std::vector<int>& entries, std::function<void()> load) {
  // Moved out first: a dropped load may still wait for work of its own when destroyed.
  std::vector<PutOffGroup> dropped = std::move(Groups());
  Groups().clear();
  dropped.clear();
  PutOffMoreEditorPictures(entries, std::move(load));
}

void PutOffMoreEditorPictures(const std::vector<int>& entries, std::function<void()> load) {
  if (!load) return;
  PutOffGroup group;
  for (int index : entries)
    if (index >= 0 && index < kEditorPictureCount) group.entries[index] = true;
  group.load = std::move(load);
  Groups().push_back(std::move(group));
}

bool LoadPutOffEditorPictures() {
  bool ran = false;
  for (std::size_t k = 0; k < Groups().size(); ++k) {
    if (!Groups()[k].load) continue;
    RunGroup(k);
    ran = true;
  }
  return ran;
}

bool EditorPicturesPutOff() {
  for (const PutOffGroup& group : Groups())
    if (group.load) return true;
  return false;
}
