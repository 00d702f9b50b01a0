#pragma once
// Which keys the X server has down, asked without waiting for it. The
// question goes out at once and its answer is read once it has come: the
// window's thread never stops for the server, however busy the server is
// (another client may hold it for itself a long while). Off X there is no
// server to ask, and every key counts as up.
#include <QtGlobal>

#include <optional>

namespace qthost {

class ServerKeys {
 public:
  ServerKeys() = default;
  ~ServerKeys() { drop(); }
  ServerKeys(const ServerKeys&) = delete;
  ServerKeys& operator=(const ServerKeys&) = delete;

  // A new question; one still unanswered is forgotten.
  void ask();
  // What the answer says of the key of that server code: nothing while it
  // has not come; false off X, when the server answered with an error, or
  // when nothing was asked.
  std::optional<bool> down(quint32 code);
  // The question forgotten: its answer, when it comes, is thrown away.
  void drop();

 private:
  unsigned int sequence_ = 0;
  bool asked_ = false;        // a question is out
  bool answered_ = false;     // its answer has come
  unsigned char keys_[32]{};  // the answer: one bit a key code
};

}  // namespace qthost
