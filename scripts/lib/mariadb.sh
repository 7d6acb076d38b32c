# Private MariaDB server in a folder of its own: sourced by scripts/test and scripts/run.
# db_start DIR: creates (when new) and starts a server whose data, socket and pid live in DIR,
#   on 127.0.0.1 and a free port; sets DB_PORT and DB_SOCKET.
# The server is reached only over its socket (root) and on 127.0.0.1 (the accounts are made for
# that address), so nothing here needs a host name: a machine that cannot resolve "localhost"
# (no /etc/hosts) runs it as well. That is why the installer skips its host-name check (--force)
# and neither it nor the server resolves names.
# db_stop DIR: stops the server started in DIR.

db_free_port() {
  # Below the kernel's range of ports for outgoing connections: a port there that nothing listens
  # on can still be the local end of a connection (the tests make hundreds), and a server then
  # fails to bind it ("Address already in use").
  local p low=0 high=0 range=20000-60000
  read -r low high </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  [ "$low" -gt 11000 ] && range=10000-$((low - 1))
  for p in $(shuf -i "$range" -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

db_start() {
  local dir=$1
  mkdir -p "$dir/tmp"
  DB_SOCKET="$dir/mysqld.sock"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --force --skip-name-resolve --datadir="$dir/data" --user="$(id -un)" \
      --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1 \
      || { cat "$dir/install.log" >&2; return 1; }
  fi
  # A port found free can be taken by another program before the server binds it (the tests'
  # cluster and other servers start beside this one): a server that ends at once tries another.
  local attempt pid i
  for attempt in 1 2 3 4 5; do
    DB_PORT=$(db_free_port)
    # Server defaults of MariaDB 10.11 for sql_mode; utf8mb4 throughout; case-sensitive table names.
    # Its temporary files in a folder of its own: in the machine's /tmp they were seen deleted
    # under the server (by another program's clean-up) while a statement used them.
    mariadbd --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --user="$(id -un)" \
      --bind-address=127.0.0.1 --skip-name-resolve --port="$DB_PORT" --socket="$DB_SOCKET" --pid-file="$dir/mysqld.pid" \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --lower-case-table-names=0 --log-bin-trust-function-creators=1 \
      --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
      --log-error="$dir/error.log" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 300); do
      if mariadb-admin --no-defaults --socket="$DB_SOCKET" -uroot ping >/dev/null 2>&1; then return 0; fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && break
    grep -q "Address already in use" "$dir/error.log" 2>/dev/null || break
  done
  echo "MariaDB did not start; see $dir/error.log" >&2
  tail -n 20 "$dir/error.log" >&2 || true
  return 1
}

db_root() {  # db_root DIR SQL...: runs SQL as the server's root over its socket
  local dir=$1; shift
  # The scripts are UTF-8 whatever the locale: without a character set of its own the client takes
  # the locale's, and where there is none (a bare root, a container, CI) it reads them as latin1
  # and stores every accent encoded twice.
  mariadb --no-defaults --default-character-set=utf8mb4 --socket="$dir/mysqld.sock" -uroot "$@"
}

db_stop() {
  local dir=$1
  [ -f "$dir/mysqld.pid" ] || return 0
  local pid
  pid=$(cat "$dir/mysqld.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || return 0
  local i
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}
