// The application's side of recordings: starting a recording, and starting a replay where its
// recording started.
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Application.h"
#include "app/replay/ContentDigest.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "app/replay/ScriptFromReplay.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "game/ui/UIController.h"

namespace app {

using engine::Log;

namespace {

#ifdef __EMSCRIPTEN__
// Goes into the header of a new recording. ReplayDoubts does not compare it, so a browser
// recording raises no doubt on the desktop for this alone.
constexpr const char* kPlatform = "browser";
#else
constexpr const char* kPlatform = "desktop";
#endif

// What keeps the recording from being replayed as it was made, one line each.
std::vector<std::string> ReplayDoubts(const Recording& recording, const std::string& contentDir) {
    std::vector<std::string> doubts;
    const RecordingHeader& header = recording.header;
    if (!recording.complete)
        doubts.push_back(recording.file +
                         ": the recording stops without its end line (cut short?)");
    if (header.build != ThisBuild())
        doubts.push_back(recording.file + ":1: recorded by build " + header.build +
                         ", this is build " + ThisBuild());
    // The digest is taken afresh from the folder this run uses, by the same function that
    // StartRecording calls for the header.
    if (const std::string content = ContentDigest(contentDir); header.content != content)
        doubts.push_back(recording.file + ":1: recorded on other content (digest " +
                         header.content + ", " + contentDir + " has " + content + ")");
    return doubts;
}

}  // namespace

int Application::LoadReplay() {
    engine::Result<Recording> read = ReadRecording(*options_.replay);
    if (!read) {
        Log::Error(read.Error());
        return 2;
    }
    const std::vector<std::string> doubts = ReplayDoubts(*read, options_.contentDir);
    for (const std::string& doubt : doubts) Log::Error(doubt);
    // Every doubt is logged, but turning the recording into a script plays nothing, so doubts do
    // not stop that.
    if (!doubts.empty() && !options_.replayAnyway && !options_.toScript) {
        Log::Error("not replayed: --replay-anyway plays it all the same, telling each difference");
        return 2;
    }
    const RecordingHeader& header = read->header;
    options_.seed = header.seed;
    // StartRecording writes an empty name when no level was chosen. Passing it on would make
    // SelectLevel look for a level called "" and end the run.
    if (!header.level.empty()) options_.level = header.level;
    options_.windowWidth = header.windowWidth;
    options_.windowHeight = header.windowHeight;
    // Set here as well as in options_, because Run sets the screen size from the options only when
    // a window size was given on the command line.
    engine::Screen::SetSize(header.windowWidth, header.windowHeight);
    // Never the player's own progress: the replay starts from the save the recording began with.
    if (!UseTemporaryDataDir()) return 2;
    // header refers into read, so it must not be used once the recording has been moved out.
    replayer_ = std::make_unique<Replayer>(std::move(read).Value(), options_.replayAnyway);
    return 0;
}

int Application::WriteReplayScript() {
    const nlohmann::ordered_json script = ScriptFromRecording(replayer_->Played());
    std::ofstream out(*options_.toScript, std::ios::binary | std::ios::trunc);
    out << script.dump(2) << "\n";
    // Flushing first brings out write errors that would otherwise wait in the buffer until after
    // the exit code was chosen.
    if (!out.flush()) {
        Log::Error("cannot write the play script " + *options_.toScript);
        return 1;
    }
    return 0;
}

void Application::RestoreRecordedSave() {
    if (!replayer_) return;
    // Clears keys the recording does not have, which would make the replay start differently. The
    // player's progress is not touched, as LoadReplay has pointed the data folder at a temporary
    // one.
    settings_->DeleteAll();
    for (const auto& [key, value] : replayer_->Played().header.save) {
        // A saved value is either an int or a string; its type is kept when it is put back.
        if (const int* number = std::get_if<int>(&value))
            settings_->SetInt(key, *number);
        else
            settings_->SetString(key, std::get<std::string>(value));
    }
    if (!settings_->Flush()) Log::Error("the recorded save cannot be written: replaying on");
}

bool Application::StartRecording() {
    RecordingHeader header;
    header.build = ThisBuild();
    header.platform = kPlatform;
    header.content = ContentDigest(options_.contentDir);
    header.seed = options_.seed;
    header.pauseOnFocusLoss = PlayedByPerson();
    header.level = options_.level.value_or("");
    // The window's size as asked; the first frame records the size it was given.
    header.windowWidth = options_.headless ? engine::Screen::Width() : options_.windowWidth;
    header.windowHeight = options_.headless ? engine::Screen::Height() : options_.windowHeight;
    // Taken after RestoreRecordedSave, so recording a replay starts from the same save as the
    // first recording.
    header.save = settings_->Values();
    // The save as it was before --level chose the level: the replay chooses it again.
    engine::Result<std::unique_ptr<Recorder>> opened = Recorder::Open(*options_.record, header);
    if (!opened) {
        Log::Error(opened.Error());
        return false;
    }
    recorder_ = std::move(opened).Value();
    OfferRecording();
    return true;
}

void Application::OfferRecording() {
#ifdef __EMSCRIPTEN__
    game::UIController::offersReplay = true;
    game::UIController::onSaveReplay.Subscribe<&Application::SaveRecording>(this);
#endif
}

void Application::SaveRecording() {
    // Written out before the page is told the file's name, so that the file holds the sitting so
    // far. recorder_ is set by then, because StartRecording subscribes this handler only after
    // opening it.
    recorder_->WriteOut();
#ifdef __EMSCRIPTEN__
    // The page may leave pdSaveReplay undefined; then the recording is written out and nothing is
    // offered.
    EM_ASM(
        {
            if (Module.pdSaveReplay) Module.pdSaveReplay(UTF8ToString($0));
        },
        recorder_->File().c_str());
#endif
}

}  // namespace app
