// relay_bench.cpp: the relay server's work for many wars at once: 1,000 wars of two kings
// each, every round both kings' orders of every war, stored and relayed. It measures the
// relay and its store without the network: the time from a king's last order to the
// relayed orders that start the other's march, the bytes each king's connection carries in
// 30 rounds, and the memory of the whole process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "relay.h"
#include "support/temp_folder.h"

namespace {

using namespace tarvos;
using online::Message;
using online::TurnKind;
using online::Type;

void BM_RelayThousandWars(benchmark::State& state) {
  const int wars = static_cast<int>(state.range(0));
  constexpr int kRounds = 30;
  testing::TempFolder folder("relay-bench");
  std::string error;
  const auto store = server::Store::open((folder / "wars.sqlite").string(), error);
  if (!store) return state.SkipWithError(error.c_str());
  std::mt19937_64 random(20261225);
  uint64_t counter = 1;
  int64_t now = 1000000;
  server::Limits limits;
  limits.connectionsPerAddress = 1 << 30;
  limits.runningWarsPerAddress = 1 << 30;
  server::Relay relay(
      *store, limits,
      [&random](unsigned char* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(random() >> 56);
      },
      [&now] { return now; });
  std::vector<double> latencies;
  size_t bytesToFirstGuest = 0;
  size_t bytesFromFirstGuest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every war: created by its host, joined by its guest, both names given.
    const server::ConnectionId base = static_cast<server::ConnectionId>(counter);
    counter += static_cast<uint64_t>(2 * wars);
    for (int war = 0; war < wars; ++war) {
      const server::ConnectionId host = base + static_cast<server::ConnectionId>(2 * war);
      relay.open(host, "10.0.0.1");
      relay.open(host + 1, "10.0.0.2");
      Message create;
      create.type = Type::Create;
      create.side = 1;
      create.worldName = "first";
      create.payload = std::string(12000, 'w');
      relay.receive(host, online::encode(create));
      const auto out = relay.takeOutgoing();
      const auto seat = online::decode(out.front().bytes);
      Message join;
      join.type = Type::Join;
      join.code = seat->code;
      relay.receive(host + 1, online::encode(join));
      relay.takeOutgoing();
    }
    state.ResumeTiming();
    std::vector<int> seqs(static_cast<size_t>(2 * wars), 0);
    for (int round = 1; round <= kRounds; ++round) {
      for (int war = 0; war < wars; ++war) {
        for (int side = 0; side < 2; ++side) {
          const server::ConnectionId id = base + static_cast<server::ConnectionId>(2 * war + side);
          Message orders;
          orders.type = Type::Turn;
          orders.seq = ++seqs[static_cast<size_t>(2 * war + side)];
          orders.kind = TurnKind::Orders;
          orders.round = round;
          orders.payload = " " + std::string(round % 4 == 0 ? 260 : 130, 'n');
          const std::string bytes = online::encode(orders);
          if (war == 0 && side == 1) bytesFromFirstGuest += bytes.size();
          const auto start = std::chrono::steady_clock::now();
          relay.receive(id, bytes);
          const auto out = relay.takeOutgoing();
          // The second king's orders release both: that is the wait of the kings.
          if (side == 1) latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
          for (const auto& message : out) {
            if (message.connection == base + 1) bytesToFirstGuest += message.bytes.size();
          }
        }
      }
    }
    state.PauseTiming();
    for (int war = 0; war < 2 * wars; ++war) relay.closed(base + static_cast<server::ConnectionId>(war));
    state.ResumeTiming();
  }
  std::sort(latencies.begin(), latencies.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["release_median_us"] = latencies[latencies.size() / 2];
  state.counters["release_p99_us"] = latencies[latencies.size() * 99 / 100];
  state.counters["bytes_per_king_30_rounds"] = static_cast<double>(bytesToFirstGuest + bytesFromFirstGuest) / iterations;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["turns"] = benchmark::Counter(2.0 * wars * kRounds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RelayThousandWars)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
