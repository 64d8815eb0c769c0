/*
 * Turns a verb and its options from UTF-8 literals into an argument list, runs the CLI once with
 * it and checks the refusal. The message need only occur somewhere in stderr, and a failed check
 * does not end the calling test.
 */
#include "RefusedCommandLine.h"

#include "support/CliRunner.h"

#include <gtest/gtest.h>

QStringList verbArguments(const char* verb, std::initializer_list<const char*> options) {
    QStringList arguments{QString::fromUtf8(verb)};
    for (const char* option : options)
        arguments.append(QString::fromUtf8(option));
    return arguments;
}

void expectRefused(const char* verb, const RefusedCommandLine& refused, const QString& home) {
    const CliRun result = runCli(verbArguments(verb, refused.options), home);
    EXPECT_EQ(result.exitCode, refused.exitCode) << refused.message;
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(refused.message)))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
}
