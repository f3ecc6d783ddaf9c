/*
 * Runs a fixture script as a child process for as long as the object lives. The constructor blocks
 * until the first output line, the port, has been read, so port() can be used at once. The
 * destructor kills the process and waits for its end, after which nothing listens on that port.
 */
#pragma once
// A python FTP server of the fixtures on 127.0.0.1: it prints its port, then (the scripted peer) every
// command it receives.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

namespace tramel::test {

class FtpPeer {
public:
    explicit FtpPeer(const std::string& script, QStringList arguments) {
        arguments.prepend(QString::fromStdString(std::string(TRAMEL_ENGINE_FIXTURES) + "/" + script));
        process_.start("/usr/bin/python3", arguments);
        EXPECT_TRUE(process_.waitForStarted(10000)) << "python3 with pyftpdlib is needed";
        EXPECT_TRUE(process_.waitForReadyRead(10000)) << process_.readAllStandardError().toStdString();
        port_ = process_.readLine().trimmed().toInt();
    }
    ~FtpPeer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    int port() const { return port_; }
    // The commands received so far.
    std::vector<std::string> Commands() {
        // Waits briefly for new output. What was read is kept in commands_, so a later call
        // returns the earlier commands as well.
        process_.waitForReadyRead(200);
        while (process_.canReadLine()) commands_.push_back(process_.readLine().trimmed().toStdString());
        return commands_;
    }
    std::vector<std::string> CommandsStartingWith(const std::string& verb) {
        std::vector<std::string> found;
        for (const std::string& command : Commands())
            if (command.starts_with(verb)) found.push_back(command);
        return found;
    }

private:
    QProcess process_;
    int port_ = 0;
    std::vector<std::string> commands_;
};

}  // namespace tramel::test
