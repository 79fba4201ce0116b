#pragma once
// Set-up of the event engine tests: a 6 x 5 stage of plain cells, its map state and an engine on
// a thread object of its own, a host that records what the engine asks of the scene, and a fake
// clock (a fixed time, so every event thread seeds its generator alike; sleeps only yield).
// Message actions (kind 1) serve as markers: the host logs their p0 when they run.

#include "game/core/THREAD_CLASS.h"
#include "game/rules/event/EventHost.h"
#include "game/rules/event/cEventEngine.h"
#include "platform/sys/clock.h"
#include "shared/records/cEvent.h"
#include "tests/game/rules/map_fixture.h"

#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

class RecordingHost : public EventHost {
 public:
  bool IsActive() override { return active; }
  void WaitFrame() override {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++frames;
    m_Changed.notify_all();
  }
  void DrawMapFrame() override { ++drawn; }
  int FrameRate() const override { return frameRate; }
  int ActMessage(const cEventAct& act, int& /*actionStep*/) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    markers.push_back(act.m_Params.at(0));
    eventThread = std::this_thread::get_id();
    if (act.m_Params.count() > 1 && act.m_Params.at(1) && thread) thread->PostItem(1, 13, 0);
    if (act.m_Params.count() > 2 && act.m_Params.at(2) && thread) thread->PostItem(7, 1, 0);
    return 1;
  }
  bool IsTestPlay() const override { return testPlay; }
  void ShowError(const char* text) override { errors.push_back(text); }
  void PlayDatabaseSe(int number) override { sounds.push_back(number); }
  void RequestStageMusic() override {
    ++musicRequests;
    servedOn = std::this_thread::get_id();
  }
  void PlaySoundEntry(int entry) override {
    soundEntries.push_back(entry);
    servedOn = std::this_thread::get_id();
  }
  void SetPhase(int phase) override { phases.push_back(phase); }
  void RequestScene(int scene) override { scenes.push_back(scene); }

  int Frames() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return frames;
  }
  // Waits until the event thread has waited for `count` frames in all.
  void WaitForFrames(int count) {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Changed.wait(lock, [&] { return frames >= count; });
  }

  bool active = true;
  bool testPlay = false;
  int frameRate = 60;
  int frames = 0;
  int drawn = 0;
  int musicRequests = 0;
  THREAD_CLASS* thread = nullptr;
  std::vector<int> markers;
  std::vector<std::string> errors;
  std::vector<int> sounds;
  std::vector<int> soundEntries;
  std::vector<int> phases;
  std::vector<int> scenes;
  std::thread::id eventThread;
  std::thread::id servedOn;

 private:
  std::mutex m_Lock;
  std::condition_variable m_Changed;
};

class EventEngineTest : public MapTest {
 protected:
  EventEngineTest() {
    SetClockOverride([] { return static_cast<DWORD>(4242); }, [](DWORD) { std::this_thread::yield(); });
    Build({"......", "......", "......", "......", "......"});
    state->ResetForStage(0);
    state->ResizeGrids();
    engine = std::make_unique<cEventEngine>(stage, *state, host, thread);
    state->SetEventSink(engine.get());
    host.thread = &thread;
    stage.m_Events.reserve(16);  // references to events stay valid while a test adds them
  }
  ~EventEngineTest() override {
    engine.reset();
    thread.Stop();
    SetClockOverride(nullptr, nullptr);
  }

  static cEventAct Act(int kind, std::initializer_list<int> params) {
    cEventAct act;
    act.m_nKind = kind;
    act.m_Params.assign(params.begin(), params.end());
    return act;
  }
  static cEventAct Marker(int id) { return Act(1, {id, 0, 0}); }

  // A new event at (x, y) with no page.
  cEvent& AddEvent(int x = 0, int y = 0) {
    stage.m_Events.emplace_back();
    cEvent& event = stage.m_Events.back();
    event.m_Pages.clear();
    event.m_nX = x;
    event.m_nY = y;
    return event;
  }
  // A page of `timing` with the given actions, run for any unit.
  static cEventPage& AddPage(cEvent& event, int timing, std::initializer_list<cEventAct> acts, int cont = 0) {
    event.m_Pages.emplace_back();
    cEventPage& page = event.m_Pages.back();
    page.m_nTiming = timing;
    page.m_bContinue = cont;
    page.m_nArea = 0;
    page.m_Acts.assign(acts.begin(), acts.end());
    return page;
  }

  RecordingHost host;
  THREAD_CLASS thread;
  std::unique_ptr<cEventEngine> engine;
};
