// The local socket of the one instance: only the user can reach it, a request goes over it
// whole, a request too long is told apart, and two starts cannot hold its lock at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "shell/LocalSocket.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SocketFolder : public test::TempFolderTest {
 protected:
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(SocketFolder, ARequestGoesOverWholeFromTheUserOnly) {
  const std::string path = Path("instance");
  const int listening = ListenAt(path);
  ASSERT_GE(listening, 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "only the user reaches it";

  const int client = ConnectTo(path, 1000ms);
  ASSERT_GE(client, 0);
  const int accepted = AcceptFrom(listening);
  ASSERT_GE(accepted, 0);
  EXPECT_EQ(PeerUid(accepted), static_cast<long long>(getuid()));
  EXPECT_EQ(PeerUid(client), static_cast<long long>(getuid()));
  const std::string request(100000, 'r');  // more than a socket's buffer holds at once
  std::string received;
  ReadState state = ReadState::Waiting;
  // The other end reads while this one writes, a buffer at a time.
  std::thread reader([&] {
    pollfd ready{accepted, POLLIN, 0};
    while (state == ReadState::Waiting && ::poll(&ready, 1, 5000) > 0)
      state = ReadAvailable(accepted, received, request.size());
  });
  EXPECT_TRUE(Deliver(client, request, 5000ms));
  reader.join();
  ::close(accepted);
  EXPECT_EQ(state, ReadState::Ended);
  EXPECT_TRUE(received == request) << received.size() << " bytes arrived";

  // Nothing waits; then more than a request holds.
  EXPECT_EQ(AcceptFrom(listening), -1);
  const int talker = ConnectTo(path, 1000ms);
  ASSERT_GE(talker, 0);
  const int flooded = AcceptFrom(listening);
  ASSERT_GE(flooded, 0);
  std::string bytes;
  EXPECT_EQ(ReadAvailable(flooded, bytes, 10), ReadState::Waiting);
  EXPECT_TRUE(Deliver(talker, std::string(64, 'x'), 1000ms));
  EXPECT_EQ(ReadAvailable(flooded, bytes, 10), ReadState::TooLong);
  ::close(flooded);
  ::close(listening);
  // Nobody listens at a name that is no socket, or at none.
  EXPECT_EQ(ConnectTo(path, 50ms), -1);
  EXPECT_EQ(ConnectTo(Path("missing"), 50ms), -1);
  EXPECT_EQ(ListenAt(Path(std::string(200, 'n'))), -1) << "longer than a socket's name";
}

TEST_F(SocketFolder, TheNameLockIsHeldOnceAndGoesWhenGivenUp) {
  const std::string path = Path("instance.lock");
  NameLock first(path);
  NameLock second(path);
  ASSERT_TRUE(first.TryLock(0ms));
  EXPECT_FALSE(second.TryLock(30ms));
  first.Unlock();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(second.TryLock(0ms));
  EXPECT_TRUE(fs::exists(path));
  // A link in place of the lock file is not followed.
  second.Unlock();
  fs::create_symlink(Path("elsewhere"), path);
  NameLock linked(path);
  EXPECT_FALSE(linked.TryLock(0ms));
  EXPECT_FALSE(fs::exists(Path("elsewhere")));
}

}  // namespace
}  // namespace kelvora
