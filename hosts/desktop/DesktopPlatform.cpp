// The desktop platform objects. Programs are started with posix_spawnp and an argument vector;
// a detached thread reaps each one so no zombie is left behind.
#include "DesktopPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "AdsBridge.h"
#include "Analytics.h"
#include "SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"

// Supplies named objects that answer the game's platform calls with child programs, log lines or
// fixed values. Calls that need a folder or a mail go through the free functions, which build an
// argument vector and spawn the program from it. One way of running a program blocks and reads its
// output; the other returns at once, and a failure found later comes back through the main-thread
// queue. The pictures folder is settled on first use and kept for later calls, so its sources have
// to be set before then.
extern char** environ;

using namespace engine;

namespace {

const char* const kNoAdNetwork = "no ad network on the desktop";

std::string environment(const char* name)
{
    // An unset variable and an empty one look alike to the callers, so an empty BBQ_PICTURES_DIR
    // falls through to the next rule.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<char*> argumentVector(const std::vector<std::string>& arguments)
{
    // The pointers borrow the strings' own buffers, so the strings must stay alive and unchanged
    // until the spawn call has returned. The null at the end marks where the vector stops.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs a program to its end and answers its first line of output ("" when it cannot run).
std::string firstLineOf(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv = argumentVector(arguments);
    pid_t child = 0;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);

    std::string output;
    if (!failed) {
        char buffer[512];
        ssize_t got = 0;
        // End of file comes only once every write end is closed, which is why the parent gives up
        // its own before reading. Output past the limit is still read but dropped, so the child
        // cannot block on a full pipe. The size is tested before appending: at 4095 bytes one more
        // full buffer fits, for 4607 at most.
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0 && output.size() < 4096) output.append(buffer, static_cast<std::size_t>(got));
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Output of a program that failed or was killed is not used, even if it printed a line. A
        // program that cannot be executed may also show up here, as exit status 127, instead of as
        // a spawn error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output.clear();
    }
    ::close(pipeEnds[0]);
    // Without a line break find answers npos and substr keeps the whole text, so an empty output
    // stays empty.
    return output.substr(0, output.find('\n'));
}

}  // namespace

std::string findDesktopPicturesFolder()
{
    // The setting wins unchecked, so even a relative path is taken as it stands.
    if (std::string setting = environment("BBQ_PICTURES_DIR"); !setting.empty()) return setting;
    std::string home = environment("HOME");
    // Without a configured pictures folder xdg-user-dir answers the home folder itself.
    std::string configured = firstLineOf({"xdg-user-dir", "PICTURES"});
    // With HOME as /home/a, both "/home/a" and "/home/a/" are refused and "/home/a/Bilder" is
    // accepted. With HOME unset the last comparison refuses "/".
    if (!configured.empty() && configured[0] == '/' && configured != home && configured != home + "/") {
        return configured;
    }
    if (std::string fromEnvironment = environment("XDG_PICTURES_DIR"); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    return home.empty() ? "" : home + "/Pictures";
}

namespace {

PlatformObject* systemFunctionObject()
{
    PlatformObject* system = PlatformObject::create(SystemFunctionManager::kObjectName);
    system->addMethod("getSdCardPath", [](const ValueVector&) { return Value(desktopPicturesFolder()); });
    system->addMethod("refreshDCIM", [](const ValueVector& args) {
        log("desktop: gallery refresh for %s", args.empty() ? "" : args[0].asString().c_str());
        return Value();
    });
    system->addMethod("sendEmailAndFilePic", [](const ValueVector& args) {
        // Arguments go by position, and missing ones count as empty, so a short call does not read
        // past the end of the list.
        std::string subject = args.size() > 0 ? args[0].asString() : "";
        std::string body = args.size() > 1 ? args[1].asString() : "";
        std::string picture = args.size() > 2 ? args[2].asString() : "";
        // A picture that is not an absolute path to an existing file is dropped, but the mail
        // still goes out.
        if (picture.empty()) {
            log("desktop: no e-mail picture; sending without one");
        } else if (picture[0] != '/' || !FileUtils::getInstance()->isFileExist(picture)) {
            log("desktop: e-mail picture %s missing; sending without it", picture.c_str());
            picture.clear();
        }
        // False covers a program that could not be started; one that starts and then fails is
        // logged later by the waiting thread.
        if (!startDesktopProgram(desktopEmailArguments(subject, body, picture))) {
            log("desktop: no mail handler; e-mail \"%s\" not sent", subject.c_str());
        }
        return Value();
    });
    system->addMethod("showMoreGame", [](const ValueVector&) {
        log("desktop: more games (there is no store on the desktop)");
        return Value();
    });
    system->addMethod("newsBlast", [](const ValueVector&) {
        log("desktop: news page (there is no news service on the desktop)");
        return Value();
    });
    return system;
}

PlatformObject* adsObject(ADS_TYPE type)
{
    const char* name = AdsBridge::forType(type)->getObjectName();
    PlatformObject* ads = PlatformObject::create(name);
    auto quiet = [](const ValueVector&) { return Value(); };
    for (const char* method : {"preload", "setAutoShow", "setVisible", "remove", "setDebugMode", "setLayout"}) {
        ads->addMethod(method, quiet);
    }
    ads->addMethod("isAutoShow", [](const ValueVector&) { return Value(false); });
    ads->addMethod("isPreloaded", [](const ValueVector&) { return Value(false); });
    // The failure event is raised inside the call, before the caller gets its false, so the
    // caller's state must be ready for the event when it calls. The type is captured by value
    // because the method outlives this function.
    ads->addMethod("show", [type](const ValueVector&) {
        AdsBridge::nativeOnLoadFailed(type, kNoAdNetwork);
        return Value(false);
    });
    return ads;
}

PlatformObject* analyticsObject()
{
    PlatformObject* analytics = PlatformObject::create(Analytics::kObjectName);
    analytics->addMethod("endSession", [](const ValueVector&) {
        log("analytics: session ended");
        return Value();
    });
    return analytics;
}

}  // namespace

std::string desktopPicturesFolder()
{
    // Looked up once: the folder does not move while the game runs.
    static const std::string folder = findDesktopPicturesFolder();
    // An empty result is remembered too, so later calls log again and answer "". Creation, unlike
    // the lookup, is asked for on every call, which covers a folder deleted in the meantime.
    if (folder.empty()) {
        log("desktop: no pictures folder (set BBQ_PICTURES_DIR)");
        return "";
    }
    if (!FileUtils::getInstance()->createDirectory(folder, 0755)) {
        log("desktop: cannot create the pictures folder %s", folder.c_str());
        return "";
    }
    return folder;
}

std::vector<std::string> desktopEmailArguments(const std::string& subject, const std::string& body,
                                               const std::string& attachment)
{
    // Subject and body are elements of their own, so spaces and quotes in them need no escaping,
    // and an empty body still holds its place after --body.
    std::vector<std::string> arguments = {"xdg-email", "--utf8", "--subject", subject, "--body", body};
    if (!attachment.empty()) {
        arguments.push_back("--attach");
        arguments.push_back(attachment);
    }
    return arguments;
}

bool startDesktopProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return false;
    // The program's own chatter is not the game's log; how it ended is, in one line of ours.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argumentVector(arguments);
    pid_t child = 0;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp hands back the error number itself, so errno is not consulted.
    if (failed) {
        log("desktop: cannot start %s: %s", arguments[0].c_str(), std::strerror(failed));
        return false;
    }
    // The thread holds its own copies of the process id and the name, since the caller's vector
    // may be gone when the program ends. It waits for this one child, so it cannot take the exit
    // status that firstLineOf waits for.
    std::thread([child, program = arguments[0]] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        // Logged on the main thread, as every line of the game's log is.
        MainThreadQueue::getInstance()->post([program, status] {
            if (WIFEXITED(status)) {
                log("desktop: %s failed with exit status %d", program.c_str(), WEXITSTATUS(status));
            } else {
                log("desktop: %s was ended by signal %d", program.c_str(), WTERMSIG(status));
            }
        });
    }).detach();
    return true;
}

void registerDesktopPlatform()
{
    PlatformObjects& objects = *PlatformObjects::getInstance();
    objects.registerObject(systemFunctionObject());
    for (ADS_TYPE type : {ADS_BANNER, ADS_RECT, ADS_INTERSTITIAL, ADS_CROSSPROMO, ADS_REWARDED, ADS_NATIVE}) {
        objects.registerObject(adsObject(type));
    }
    objects.registerObject(analyticsObject());
}
