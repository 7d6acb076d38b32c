# The demo of scripts/run: one demo database server in a folder, shared by every station started
# from that folder. Sourced after scripts/lib/mariadb.sh.
# demo_run ROOT DEMO NERP [ARGS...]: joins the demo server running in DEMO (or starts it, creating
#   the demo database from ROOT/db on first use), writes the station's NERP.cfg for it, makes sure
#   the demo operator exists, linked to its seller, sets the release passwords and runs the station
#   NERP on the display. The run that started the server stops it when its own station has closed and
#   no other station of DEMO is open. That run also starts the demo's outside services
#   (nerp-demo-servers, beside the build's station: the look-ups, a mail server and the WhatsApp
#   file service) and points the settings at them; they stop with the server.

demo_run() {
  local root=$1 demo=$2 nerp=$3
  shift 3
  DEMO_DBDIR="$demo/db"
  local dbdir=$DEMO_DBDIR
  export NERP_HOME="$demo/home"
  mkdir -p "$NERP_HOME" "$dbdir"
  DEMO_STARTED=0
  # Every run holds a share of the demo for as long as it lasts; the starter waits for the others'.
  exec 9>"$demo/stations.lock"
  flock -s 9
  trap demo_leave EXIT
  trap 'exit 130' INT TERM
  # One run at a time decides whether to start the server.
  exec 8>"$demo/start.lock"
  flock 8
  if mariadb-admin --no-defaults --socket="$dbdir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
    DB_PORT=$(db_root "$dbdir" -N -e "SELECT @@port")
    echo "Joining the demo database server that another run started."
  else
    db_start "$dbdir" 8>&- 9>&-  # the server must not hold the runs' locks
    DEMO_STARTED=1
  fi
  flock -u 8
  exec 8>&-

  # The demo database is made from db/; when those scripts changed since it was made (a newer
  # checkout), the run that starts the server makes it again, so no table the station needs is missing.
  # The client that loads them counts too: one made by an older client stored accents encoded twice.
  local digest
  digest=$(cat "$root"/db/schema/*.sql "$root"/db/demo/*.sql "$root"/scripts/lib/mariadb.sh | sha256sum | cut -d' ' -f1)
  if [ "$DEMO_STARTED" = 1 ] && [ "$(cat "$demo/db.digest" 2>/dev/null)" != "$digest" ] &&
     [ -n "$(db_root "$dbdir" -N -e "SHOW DATABASES LIKE 'nerp_demo'")" ]; then
    echo "The database scripts changed since the demo database was made: making it again."
    db_root "$dbdir" -e "DROP DATABASE nerp_demo"
  fi
  if [ -z "$(db_root "$dbdir" -N -e "SHOW DATABASES LIKE 'nerp_demo'")" ]; then
    echo "Creating the demo database..."
    db_root "$dbdir" -e "CREATE DATABASE nerp_demo CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
    local f
    for f in "$root"/db/schema/*.sql "$root"/db/demo/*.sql; do
      [ -f "$f" ] || continue
      db_root "$dbdir" nerp_demo <"$f"
    done
    echo "$digest" >"$demo/db.digest"
  fi
  # The demo account; real installations keep their own credentials in NERP.cfg.
  db_root "$dbdir" <<SQL
CREATE USER IF NOT EXISTS 'nerp_demo'@'127.0.0.1' IDENTIFIED BY 'nerp_demo';
GRANT ALL PRIVILEGES ON *.* TO 'nerp_demo'@'127.0.0.1';
SQL
  echo "Demo database nerp_demo on 127.0.0.1:$DB_PORT (user nerp_demo)."
  # The station's NERP.cfg for this server (the port changes each time the server starts),
  # scrambled by the station itself (no display needed); the values go through standard input,
  # never on a command line.
  "$nerp" --write-config <<CFG
host=127.0.0.1
port=$DB_PORT
database=nerp_demo
user=nerp_demo
password=nerp_demo
CFG
  demo_printers "$root"
  # The demo operator, with the right to every screen; its password is stored as a hash by the
  # station's own user component (kept as it is when the operator exists). It sells as seller 10,
  # and its own password releases customers and discounts.
  "$nerp" --criar-operador <<OPERADOR
login=demo
senha=nuvora
nome=Operador Demo
vendedor=10
liberar=cliente,desconto
OPERADOR
  # "Configurações" asks for the support code of the day; the station itself says which it is.
  local codigo
  codigo=$("$nerp" --codigo-suporte)
  echo "Demo login: demo, password: nuvora. Support code of the day (Configurações): $codigo."
  # The supervisor's release passwords for discounts and for customers in debt or over their
  # limit, enciphered by the station (a release by one replaces it with a random one, so every
  # start sets them again).
  "$nerp" --senha-liberacao <<SENHA
tipo=desconto
senha=2468
SENHA
  "$nerp" --senha-liberacao <<SENHA
tipo=cliente
senha=1357
SENHA

  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    demo_no_display
    return 0
  fi
  if [ "$DEMO_STARTED" = 1 ]; then demo_servers_start "$root" "$demo" "$nerp"; fi
  "$nerp" "$@"
}

# The demo's outside services on 127.0.0.1 (a demo CNPJ, two postal codes, the file service of the
# orders sent by WhatsApp, a mail server) and the settings that point every station of the demo at
# them while they run. The mail account's password is made anew each time; the station enciphers
# it into the settings table, and both take it on standard input.
demo_servers_start() {
  local root=$1 demo=$2 nerp=$3 servers=$1/build/demo/nerp-demo-servers http= smtp= i
  [ -x "$servers" ] || { echo "No $servers: the demo's look-ups, mail and WhatsApp file service are off."; return 0; }
  local user=pedidos@loja-demo.example.com password
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  "$servers" "$demo/mail" "$demo/uploads" >"$demo/servers.out" 8>&- 9>&- <<ACCOUNT &
user=$user
password=$password
ACCOUNT
  DEMO_SERVERS_PID=$!
  for i in $(seq 1 50); do
    http=$(sed -n 's/^http=//p' "$demo/servers.out" 2>/dev/null)
    smtp=$(sed -n 's/^smtp=//p' "$demo/servers.out" 2>/dev/null)
    [ -n "$http" ] && [ -n "$smtp" ] && break
    sleep 0.1
  done
  [ -n "$http" ] && [ -n "$smtp" ] || { echo "nerp-demo-servers did not start." >&2; return 1; }
  db_root "$DEMO_DBDIR" nerp_demo <<SQL
REPLACE INTO configuracoes (grupo, chave, valor) VALUES
  ('CONSULTACNPJ', 'URL', 'http://127.0.0.1:$http'),
  ('CEP', 'URL', 'http://127.0.0.1:$http/cep'),
  ('INFOGERAL', 'URLENVIOARQUIVO', 'http://127.0.0.1:$http/upload'),
  ('EMAIL', 'SERVIDORSMTP', '127.0.0.1'),
  ('EMAIL', 'PORTAEMAIL', '$smtp'),
  ('EMAIL', 'USUARIOEMAIL', '$user'),
  ('EMAIL', 'NOMEREMETENTE', 'Casa Nuvora');
SQL
  "$nerp" --senha-email >/dev/null <<SENHA
senha=$password
SENHA
  echo "Demo services on this machine: look-ups on port $http (CNPJ 11.444.777/0001-61, postal codes 01310-100 and 13015-000);"
  echo "orders sent by e-mail land in $demo/mail/ (SMTP port $smtp), those sent by WhatsApp in $demo/uploads/."
}

# Without a display the station cannot open: say what the run did and how to start it.
demo_no_display() {
  echo "No display (DISPLAY and WAYLAND_DISPLAY are not set), so the station was not opened."
  echo "Done: the station is built, the demo database, its operator and the station's settings are ready in $NERP_HOME."
  if [ "$DEMO_STARTED" = 1 ]; then
    echo "The demo database server this run started stops now; the next run starts it again with the same data."
  else
    echo "The demo database server stays up for the stations that another run opened."
  fi
  echo "To start the station, run ./scripts/run in a desktop session, or on a virtual display:"
  echo "  Xvfb :1 -screen 0 1366x768x24 &  DISPLAY=:1 ./scripts/run"
}

# On the way out of demo_run: the starter stops the server once no other run holds a share.
demo_leave() {
  [ "${DEMO_STARTED:-0}" = 1 ] || return 0
  flock -u 9
  if ! flock -x -n 9; then
    echo "Other stations still use the demo database: it stops when the last one closes."
    flock -x 9
  fi
  if [ -n "${DEMO_SERVERS_PID:-}" ]; then kill "$DEMO_SERVERS_PID" 2>/dev/null || true; fi
  db_stop "$DEMO_DBDIR"
}

# The demo's printers and the reports' logo, set once (the local settings screen may change them
# afterwards): dot-matrix prints ("MATRICIAL DEMO" is "PASTA" in the settings table) become files
# in $NERP_HOME/Spool, the receipt printer is an ESC/POS model (4) writing to Spool/cupom.prn.
demo_printers() {
  local root=$1 cfg="$NERP_HOME/NERP.cfg"
  mkdir -p "$NERP_HOME/Spool" "$NERP_HOME/Imagens"
  [ -f "$NERP_HOME/Imagens/logo.bmp" ] || cp "$root/scripts/lib/demo-logo.bmp" "$NERP_HOME/Imagens/logo.bmp"
  if ! grep -qi '^\[ImpressaoMatricial\]' "$cfg"; then
    printf '[ImpressaoMatricial]\r\npastaSpool=Spool\r\n' >>"$cfg"
  fi
  if ! grep -qi '^\[MiniImpressora\]' "$cfg"; then
    printf '[MiniImpressora]\r\nfabricante=4\r\nporta=%s\r\n' "$NERP_HOME/Spool/cupom.prn" >>"$cfg"
  fi
  echo "Demo printers: dot-matrix prints and receipts go to $NERP_HOME/Spool."
}
