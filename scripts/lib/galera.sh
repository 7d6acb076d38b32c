# Private 3-node MariaDB Galera cluster on 127.0.0.1, for the cluster tests and benchmark: sourced
# after scripts/lib/mariadb.sh (its free-port finder).
# galera_start DIR [N]: N nodes (default 3), each with its data, socket, pid and log in DIR/nN and
#   four free ports (client, group, incremental and state transfer, found as it starts, and found
#   again when another program took one first); node 1 is bootstrapped and
#   each other node joins it by state transfer (rsync) until every node reports Synced. Sets
#   GALERA_PORTS (the client ports, node 1 first, blank-separated).
# galera_node_start DIR K: starts node K again (its client and group ports and settings as before,
#   fresh state transfer ports) and waits until
#   it is Synced; the cluster must still be up.
# galera_node_kill DIR K: ends node K at once (kill -9), as a crash would.
# galera_root DIR K SQL...: runs SQL as root on node K over its socket.
# galera_stop DIR: stops every node started in DIR, each by its pid.
#
# The servers run as the mysql user: rsync's transfer daemon, started by the joining server,
# drops root's rights, and a joiner whose files are root's fails with "Permission denied (13)".
# Keys: every node takes getId's keys of its own residue (auto_increment_offset K of
# auto_increment_increment N, fixed, wsrep_auto_increment_control off: docs/cluster.md).

galera_node_dir() { echo "$1/n$2"; }

galera_root() {
  local dir=$1 k=$2; shift 2
  mariadb --no-defaults --socket="$(galera_node_dir "$dir" "$k")/mysqld.sock" -uroot "$@"
}

galera_status() {  # galera_status DIR K: the node's wsrep_local_state_comment, empty while it does not answer
  galera_root "$1" "$2" -N -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2
}

galera_launch() {  # galera_launch DIR K BOOTSTRAP(0|1)
  local dir=$1 k=$2 boot=$3 n
  local node; node=$(galera_node_dir "$dir" "$k")
  . "$node/ports"
  n=$(cat "$dir/size")
  local peers="" j
  for j in $(seq 1 "$n"); do
    # The nodes started before this one: a later one finds this one when it starts.
    [ "$j" = "$k" ] || [ ! -f "$(galera_node_dir "$dir" "$j")/ports" ] && continue
    peers="$peers${peers:+,}127.0.0.1:$(. "$(galera_node_dir "$dir" "$j")/ports"; echo "$group")"
  done
  local address="gcomm://$peers"
  [ "$boot" = 1 ] && address="gcomm://"
  mariadbd --no-defaults --datadir="$node/data" --tmpdir="$node/tmp" --user=mysql \
    --bind-address=127.0.0.1 --skip-name-resolve --port="$client" --socket="$node/mysqld.sock" --pid-file="$node/mysqld.pid" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --lower-case-table-names=0 --log-bin-trust-function-creators=1 \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
    --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2 \
    --wsrep-on=ON --wsrep-provider=/usr/lib/galera/libgalera_smm.so --wsrep-cluster-name=nerp_test \
    --wsrep-cluster-address="$address" --wsrep-node-name="n$k" --wsrep-node-address="127.0.0.1:$group" \
    --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$group;ist.recv_addr=127.0.0.1:$ist;gcache.size=64M;evs.suspect_timeout=PT3S;evs.inactive_timeout=PT6S;evs.install_timeout=PT6S" \
    --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$sst" --wsrep-slave-threads=4 \
    --wsrep-auto-increment-control=OFF --auto-increment-increment="$n" --auto-increment-offset="$k" \
    --log-error="$node/error.log" >/dev/null 2>&1 &
  GALERA_LAST_PID=$!
}

galera_wait_synced() {  # galera_wait_synced DIR K: up to 120 s, or until the server just launched ends
  local i
  for i in $(seq 1 1200); do
    [ "$(galera_status "$1" "$2")" = Synced ] && return 0
    [ -n "${GALERA_LAST_PID:-}" ] && ! kill -0 "$GALERA_LAST_PID" 2>/dev/null && break
    sleep 0.1
  done
  echo "Galera node $2 did not reach Synced; see $(galera_node_dir "$1" "$2")/error.log" >&2
  tail -n 30 "$(galera_node_dir "$1" "$2")/error.log" >&2 || true
  return 1
}

# A node's four ports, found free just before it starts; the ports of the cluster's other nodes and
# of other programs are left out.
galera_fresh_ports() {  # galera_fresh_ports DIR K
  local dir=$1 k=$2 used="" j p port ports=""
  for j in $(seq 1 "$(cat "$dir/size")"); do
    [ "$j" = "$k" ] || [ ! -f "$(galera_node_dir "$dir" "$j")/ports" ] || used="$used $(cut -d= -f2 "$(galera_node_dir "$dir" "$j")/ports" | tr '\n' ' ')"
  done
  for p in client group ist sst; do
    while :; do port=$(db_free_port) || return 1; case " $used " in *" $port "*) ;; *) break ;; esac; done
    used="$used $port"
    ports="$ports$p=$port"$'\n'
  done
  printf '%s' "$ports" >"$(galera_node_dir "$dir" "$k")/ports"
}

# Starts node K for the first time and waits until it is Synced. A port found free can be taken by
# another program before the node binds it: a node that ends at once for that reason starts again
# on other ports (up to five times), as the single test server does.
galera_first_start() {  # galera_first_start DIR K BOOTSTRAP(0|1)
  local dir=$1 k=$2 boot=$3 attempt
  local log; log="$(galera_node_dir "$dir" "$k")/error.log"
  for attempt in 1 2 3 4 5; do
    galera_fresh_ports "$dir" "$k" || return 1
    rm -f "$log"
    galera_launch "$dir" "$k" "$boot"
    galera_wait_synced "$dir" "$k" && return 0
    kill -0 "$GALERA_LAST_PID" 2>/dev/null && return 1
    grep -q "Address already in use" "$log" 2>/dev/null || return 1
  done
  return 1
}

galera_start() {
  local dir=$1 n=${2:-3} k
  mkdir -p "$dir"
  chmod 755 "$dir"
  echo "$n" >"$dir/size"
  for k in $(seq 1 "$n"); do
    local node; node=$(galera_node_dir "$dir" "$k")
    # A temporary folder of its own: the servers' file names in a shared /tmp can meet another
    # server's left behind, which the mysql user may not replace.
    mkdir -p "$node/data" "$node/tmp"
    chown mysql:mysql "$node/tmp"
  done
  node=$(galera_node_dir "$dir" 1)
  mariadb-install-db --no-defaults --force --skip-name-resolve --datadir="$node/data" --tmpdir="$node/tmp" --user=mysql \
    --auth-root-authentication-method=socket --skip-test-db >"$node/install.log" 2>&1 \
    || { cat "$node/install.log" >&2; return 1; }
  chown -R mysql:mysql "$dir"/n*
  galera_first_start "$dir" 1 1 || return 1
  # One joiner at a time: each takes its state from a donor that is itself Synced.
  for k in $(seq 2 "$n"); do
    galera_first_start "$dir" "$k" 0 || return 1
  done
  GALERA_PORTS=""
  for k in $(seq 1 "$n"); do
    GALERA_PORTS="$GALERA_PORTS${GALERA_PORTS:+ }$(. "$(galera_node_dir "$dir" "$k")/ports"; echo "$client")"
  done
}

# The state transfer ports are the joiner's alone and only while it joins: free ones are found just
# before it starts, since on a busy machine another program may have taken those found earlier (the
# join then fails with "Address already in use"). The client and group ports stay: stations and
# peers know them.
galera_fresh_transfer_ports() {  # galera_fresh_transfer_ports DIR K
  local ports; ports="$(galera_node_dir "$1" "$2")/ports"
  local ist sst
  ist=$(db_free_port) || return 1
  sst=$(db_free_port) || return 1
  while [ "$sst" = "$ist" ]; do sst=$(db_free_port) || return 1; done
  sed -i -e "s/^ist=.*/ist=$ist/" -e "s/^sst=.*/sst=$sst/" "$ports"
}

galera_node_start() {
  galera_fresh_transfer_ports "$1" "$2" || return 1
  galera_launch "$1" "$2" 0
  galera_wait_synced "$1" "$2"
}

galera_node_pid() { cat "$(galera_node_dir "$1" "$2")/mysqld.pid" 2>/dev/null; }

galera_node_kill() {
  local pid; pid=$(galera_node_pid "$1" "$2") || return 0
  kill -9 "$pid" 2>/dev/null || true
  local i
  for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  rm -f "$(galera_node_dir "$1" "$2")/mysqld.pid"
}

galera_node_stop() {
  local pid; pid=$(galera_node_pid "$1" "$2") || return 0
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  local i
  for i in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}

galera_stop() {
  local dir=$1 k
  [ -f "$dir/size" ] || return 0
  # The joiners first, the bootstrapped node last, so that no node waits for a lost peer.
  for k in $(seq "$(cat "$dir/size")" -1 1); do galera_node_stop "$dir" "$k"; done
}
