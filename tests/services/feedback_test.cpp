/*
 * Posts feedback to a one-request HTTP listener on the loopback interface and checks what was
 * sent, kept and reported. Post starts a transfer, Serve then answers it from the same thread, and
 * TakeError steps a frame before reading what the callback stored. Serve waits for a connection,
 * so it must come after Post.
 */
#include "foundation/files.h"
#include "services/local/local_feedback.h"
#include "support/frames.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Qel::Services {
namespace {

using testing::HasSubstr;

/// Listens on this machine for one HTTP request.
class Endpoint {
public:
    Endpoint()
    {
        // Keeps a proxy configured in the environment from taking requests meant for the loopback
        // address.
        setenv("no_proxy", "127.0.0.1", 1);
        // Bounds the wait in accept, so a request that never comes fails the test after 30 seconds
        // instead of hanging it.
        const timeval patience{.tv_sec = 30};
        setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // The port stays zero, so the system picks a free one, which getsockname reads back below.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        // From here on the system queues a connection, so a client may connect before Serve
        // reaches accept.
        listen(Socket, 1);
        getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size);
        Address = fmt::format("http://127.0.0.1:{}/feedback", ntohs(address.sin_port));
    }

    ~Endpoint() { close(Socket); }

    /// Answers with that status, and returns the request.
    std::string Serve(int status) const
    {
        const int connection = accept(Socket, nullptr, nullptr);
        std::string request;
        // The client keeps the connection open for its answer, so the end of the body is known by
        // its escaped closing brace.
        for (char next = 0; !request.ends_with("%7D") && read(connection, &next, 1) == 1;) {
            request += next;
        }
        const std::string response = fmt::format("HTTP/1.1 {} X\r\nContent-Length: 0\r\n\r\n", status);
        // Without MSG_NOSIGNAL, a client that had hung up would end the test process with SIGPIPE.
        send(connection, response.data(), response.size(), MSG_NOSIGNAL);
        close(connection);
        return request;
    }

    std::string Address;

private:
    int Socket = socket(AF_INET, SOCK_STREAM, 0);
};

class PlayerFeedback : public testing::Test, public Owner {
protected:
    void Post(const std::string& address)
    {
        Feedback.Post(address, R"({"comment":"a&b"})", {*this, [this](const std::string& error) { Error = error; }});
    }

    std::string TakeError()
    {
        Testing::StepFrames(1, 0.1f);
        // Clears the error as it is taken, so one post's failure can't pass for the next one's.
        return std::exchange(Error, "");
    }

    // Declared before Feedback, whose path comes from it, and so destroyed after it.
    Files::TemporaryFolder Folder;
    LocalFeedback Feedback{Folder.GetPath() / "feedback", ReplyTiming::NextFrame};
    std::string Error;
};

TEST_F(PlayerFeedback, IsKeptWhenThereIsNoAddress)
{
    Post("");
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(Files::Read(Feedback.GetFile()), "{\"comment\":\"a&b\"}\n");
}

TEST_F(PlayerFeedback, IsPostedAsAnEscapedFormBodyAndFailuresAreReported)
{
    const Endpoint endpoint;
    Post(endpoint.Address);
    EXPECT_THAT(endpoint.Serve(200), testing::AllOf(HasSubstr("POST /feedback"), HasSubstr("x-www-form-urlencoded"),
                                                    HasSubstr("\r\n\r\n%7B%22comment%22%3A%22a%26b%22%7D")));
    EXPECT_EQ(TakeError(), "");

    Post(endpoint.Address);
    endpoint.Serve(500);
    EXPECT_NE(TakeError(), "");
    // The file exists and can be read, so the error shows that an address of this scheme is
    // refused.
    Post("file:///dev/null");
    EXPECT_NE(TakeError(), "");
}

} // namespace
} // namespace Qel::Services
