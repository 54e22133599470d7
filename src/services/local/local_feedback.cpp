/*
 * Sends each feedback text as a task on the queue. With an empty address the task appends the text
 * to the file as one line, and with any other it posts the text through curl. A failure on either
 * path is thrown inside the task and reaches onError as a message, while success is silent.
 */
#include "services/local/local_feedback.h"

#include "foundation/files.h"

#include <curl/curl.h>

namespace Qel::Services {
namespace {

/// Quitting waits for a post that is under way, so this is short.
constexpr long TimeoutSeconds = 8;

std::size_t DiscardResponse(char*, std::size_t size, std::size_t count, void*)
{
    // Curl takes any other count for a failed write and ends the transfer with an error.
    return size * count;
}

void PostForm(const std::string& address, const std::string& text)
{
    const std::unique_ptr<CURL, void (*)(CURL*)> connection(curl_easy_init(), &curl_easy_cleanup);
    CURL* const curl = connection.get();
    const std::unique_ptr<char, void (*)(void*)> body(curl_easy_escape(curl, text.c_str(), 0), &curl_free);
    if (!curl || !body) {
        throw std::runtime_error("The request could not be set up");
    }
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl keeps the pointer and makes no copy, so body has to live until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardResponse);
    // Turns a status of 400 or above into a failure; without it a 500 would pass for a successful
    // post.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (const CURLcode status = curl_easy_perform(curl); status != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(status));
    }
}

} // namespace

void LocalFeedback::Post(const std::string& address, const std::string& json, Callback<const std::string&> onError)
{
    const auto send = [file = File, address, json] {
        if (address.empty()) {
            Files::AppendLine(file, json);
        } else {
            PostForm(address, json);
        }
    };
    Queue.Send(send, [onError](const std::exception_ptr& failure) {
        try {
            if (failure) {
                std::rethrow_exception(failure);
            }
        } catch (const std::exception& error) {
            onError(error.what());
        }
    });
}

} // namespace Qel::Services
