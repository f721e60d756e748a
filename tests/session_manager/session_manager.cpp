// A session manager of our own for the tests: it speaks XSMP over ICE on a
// local socket, as the desktop's session manager does, and is steered by
// lines on a command pipe. Every message from the client is one line on
// standard output, for the test script to wait for.
//
//   test_session_manager SOCKET COMMAND-PIPE
//
// Commands (one a line):
//   save local|global|both shutdown|noshutdown none|errors|any
//   cancel        the shutdown is cancelled (the user stayed)
//   die           the session ends
//   quit          this manager ends
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The open ICE connections, kept up to date by watchConnection alone; the main loop polls what is
// listed here.
std::vector<IceConn> connections;
// The client that registered last and the target of the commands; null until one registers and
// again after forgetClient.
SmsConn client = nullptr;

// Ends and flushes every line at once: output to a pipe or file is buffered, and the script would
// otherwise wait for a line that was already printed.
void say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

// A throwaway session for one test: any local client may join.
Bool acceptAnyHost(char*) { return True; }

// Lost connections are handled where IceProcessMessages reports them; the
// library's default would end this process.
void ignoreIoError(IceConn) {}

// The ICE library calls this when a connection opens and again when it closes, so closing one
// anywhere also takes it off the list the main loop polls.
void watchConnection(IceConn conn, IcePointer, Bool opening, IcePointer*)
{
    if (opening) {
        connections.push_back(conn);
        return;
    }
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (*it == conn) {
            connections.erase(it);
            break;
        }
    }
}

// Drops a connection from our side. The session layer is cleaned up first because it sits on the
// ICE connection, and client is cleared so that runCommand cannot use it afterwards.
void forgetClient(IceConn conn)
{
    if (client && SmsGetIceConnection(client) == conn) {
        SmsCleanUp(client);
        client = nullptr;
    }
    // With negotiation on, the close could wait for the other side's consent; switched off, it
    // takes effect at once.
    IceSetShutdownNegotiation(conn, False);
    IceCloseConnection(conn);
}

const char* saveTypeName(int type)
{
    switch (type) {
    case SmSaveLocal: return "local";
    case SmSaveGlobal: return "global";
    default: return "both";
    }
}

// Answers a client's registration. A null previousId means a client new to the session, which gets
// a generated id; otherwise it keeps the id it brought. Both strings belong to this function, so
// the id is copied before they are freed.
Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    const bool known = previousId != nullptr;
    char* generated = known ? nullptr : SmsGenerateClientID(conn);
    std::string id = previousId ? previousId : generated ? generated : "1tavrin-test-client";
    std::free(generated);
    std::free(previousId);
    client = conn;
    SmsRegisterClientReply(conn, const_cast<char*>(id.c_str()));
    say("registered %s", id.c_str());
    // A client that comes without an earlier id is asked at once to save
    // its state, so that the session can restart it.
    if (!known) {
        // The arguments mean local state, no shutdown, no interaction and no hurry. The line
        // printed after it has the form runCommand uses, so the script can wait for either in the
        // same way.
        SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
        say("sent save local noshutdown none");
    }
    // Zero would tell the library that the previous id is not valid.
    return 1;
}

// Grants the interaction at once. Only one client may interact at a time in XSMP, but with a
// single client under test there is no queue to keep.
void interactRequest(SmsConn conn, SmPointer, int dialogType)
{
    say("interact-request %s", dialogType == SmDialogError ? "errors" : "normal");
    SmsInteract(conn);
}

// Only reports the user's choice; the shutdown is called off towards the client when the script
// sends "cancel".
void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say("interact-done %s", cancelShutdown ? "cancel" : "continue");
}

// Reports the wish without starting a save; the script decides whether a save command follows.
void saveYourselfRequest(SmsConn, SmPointer, int type, Bool shutdown, int, Bool, Bool global)
{
    say("save-yourself-request %s %s %s", saveTypeName(type), shutdown ? "shutdown" : "noshutdown",
        global ? "global" : "self");
}

// Phase 2 is meant to wait until the other clients have finished phase 1; with one client it can
// start immediately.
void phase2Request(SmsConn conn, SmPointer)
{
    say("phase2-request");
    SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    say("save-yourself-done %s", success ? "success" : "failure");
}

// Runs inside IceProcessMessages, which then reports the connection as closed, so the main loop
// must not touch it again.
void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    say("close-connection");
    SmFreeReasons(count, reasons);
    forgetClient(SmsGetIceConnection(conn));
}

// Prints the names joined by commas, for example "set-properties Program,UserID". The callback
// owns the properties and the array: each name is read before its property is freed, and the array
// goes last.
void setProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    std::string names;
    for (int i = 0; i < count; ++i) {
        names += (i ? "," : "");
        names += props[i]->name;
        SmFreeProperty(props[i]);
    }
    std::free(props);
    say("set-properties %s", names.c_str());
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
    say("delete-properties");
}

void getProperties(SmsConn conn, SmPointer)
{
    // Properties are not stored, so the reply is an empty list; the client still gets the answer
    // it waits for.
    SmsReturnProperties(conn, 0, nullptr);
}

// Called for each client that sets up the session protocol, before it registers, so client is not
// set here. The mask tells the library which callbacks are filled in: one added below needs its
// bit in the mask too.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    std::memset(cb, 0, sizeof *cb);
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = phase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    say("connected");
    return 1;
}

// Carries out one line from the pipe. False means "quit" and ends the main loop; errors are
// printed and give true, so a mistyped command does not end the session.
bool runCommand(const std::string& line)
{
    char verb[16] = {}, type[16] = {}, shutdown[16] = {}, style[16] = {};
    const int n = std::sscanf(line.c_str(), "%15s %15s %15s %15s", verb, type, shutdown, style);
    // A blank line yields no word and is ignored.
    if (n < 1)
        return true;
    const std::string v = verb;
    // Checked before the client test, so the manager can be ended when nobody is connected.
    if (v == "quit")
        return false;
    if (!client) {
        say("error no client for %s", line.c_str());
        return true;
    }
    // A save with fewer than four words falls through to the unknown command error.
    if (v == "save" && n == 4) {
        const std::string t = type, s = style;
        // Words other than "local" and "global" mean both, and unknown styles mean none. "save
        // both shutdown any" thus asks for SmSaveBoth with shutdown true and SmInteractStyleAny.
        const int saveType = t == "local" ? SmSaveLocal : t == "global" ? SmSaveGlobal : SmSaveBoth;
        const int interact = s == "any" ? SmInteractStyleAny : s == "errors" ? SmInteractStyleErrors
                                                                              : SmInteractStyleNone;
        SmsSaveYourself(client, saveType, std::string(shutdown) == "shutdown", interact, False);
    } else if (v == "cancel") {
        SmsShutdownCancelled(client);
    } else if (v == "die") {
        SmsDie(client);
    } else {
        say("error unknown command %s", line.c_str());
        return true;
    }
    say("sent %s", line.c_str());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOCKET COMMAND-PIPE\n", argv[0]);
        return 2;
    }
    char error[256] = {};
    IceSetIOErrorHandler(ignoreIoError);
    if (!SmsInitialize("TavrinTest", "1.0", newClient, nullptr, acceptAnyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    IceAddConnectionWatch(watchConnection, nullptr);

    // A full path as the port puts the local socket there rather than in the
    // shared ICE folder.
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForWellKnownConnections(argv[1], &count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForWellKnownConnections: %s\n", error);
        return 1;
    }
    // The library may also open listeners that are not local. Those are left out of the announced
    // list, though the loop still polls all of them.
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], acceptAnyHost);
        const char* id = IceGetListenConnectionString(listeners[i]);
        say("listener %s", id);
        // The id starts with its transport: "unix/host:/path" is kept, "tcp/host:port" is not.
        if (std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0)
            local.push_back(listeners[i]);
    }
    if (local.empty()) {
        std::fprintf(stderr, "no local listener\n");
        return 1;
    }
    // Joins the ids into one comma-separated list, the form a client reads from SESSION_MANAGER.
    char* ids = IceComposeNetworkIdList(int(local.size()), local.data());
    say("listening %s", ids);
    std::free(ids);

    const int pipe = open(argv[2], O_RDWR | O_NONBLOCK); // read-write: no end of file between writers
    if (pipe < 0) {
        std::perror(argv[2]);
        return 1;
    }
    // Bytes not yet ended by a newline, kept between passes: "can" followed later by "cel\n" is
    // run as one command.
    std::string pending;
    for (;;) {
        // Rebuilt on each pass in a fixed order: the pipe at 0, the listeners from 1, the
        // connections from 1 + count. With 2 listeners the first connection is at index 3; the
        // loops below rely on this.
        std::vector<pollfd> fds;
        fds.push_back({pipe, POLLIN, 0});
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        // A copy, because callbacks change connections while the results are handled and the
        // indexes must still match fds.
        const std::vector<IceConn> conns = connections;
        for (IceConn c : conns)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("poll");
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            char buf[512];
            ssize_t got;
            // The pipe does not block, so the read gives -1 once it is empty and the loop ends.
            while ((got = read(pipe, buf, sizeof buf)) > 0)
                pending.append(buf, size_t(got));
            for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (!runCommand(line))
                    return 0;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            // The handshake is still to come and is carried on by IceProcessMessages in later
            // passes. The new connection is not in conns, so it is first polled on the next pass.
            IceConn conn = IceAcceptConnection(listeners[i], &status);
            if (!conn || status != IceAcceptSuccess)
                say("error accept %d", int(status));
        }
        for (size_t i = 0; i < conns.size(); ++i) {
            // A hang-up or error can be reported without readable data, and it too must reach
            // IceProcessMessages to be noticed.
            if (!(fds[1 + count + i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            IceConn conn = conns[i];
            if (std::find(connections.begin(), connections.end(), conn) == connections.end())
                continue; // closed while an earlier one was handled
            const IceProcessMessagesStatus st = IceProcessMessages(conn, nullptr, nullptr);
            if (st == IceProcessMessagesConnectionClosed)
                continue; // freed by the library
            // Here the library has not freed the connection, unlike in the closed case above, so
            // it has to be closed by us.
            if (st == IceProcessMessagesIOError) {
                say("connection-lost");
                forgetClient(conn);
            } else if (IceConnectionStatus(conn) == IceConnectRejected) {
                say("error connection rejected");
                forgetClient(conn);
            }
        }
    }
}
