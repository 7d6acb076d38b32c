#!/usr/bin/env bash
# Two stations on one demo database, as two runs of scripts/run would start them: the second run
# joins the server that the first one started (its NERP.cfg points there, so its operator check
# connects), the first run's station closing first leaves the server up for the second, and the
# server stops once the last station has closed. The stations are stand-ins that stay open until
# the test closes them; the helper modes are the real nerp's. The runs have no locale at all (env -i,
# as under a bare root, a container or CI): the demo's accents are stored as the scripts spell them.
set -euo pipefail
root=$1
nerp_real=$2
work=$(mktemp -d)
cleanup() {
  touch "$work/a.close" "$work/b.close"
  wait 2>/dev/null || true
  [ -f "$work/demo/db/mysqld.pid" ] && kill "$(cat "$work/demo/db/mysqld.pid")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/station" <<STATION
#!/usr/bin/env bash
case "\${1:-}" in --write-config|--criar-operador|--senha-liberacao|--codigo-suporte) exec "$nerp_real" "\$@" ;; esac
touch "$work/\$STATION.open"
for i in \$(seq 1 1200); do [ -e "$work/\$STATION.close" ] && exit 0; sleep 0.1; done
exit 1
STATION
chmod +x "$work/station"

. "$root/scripts/lib/mariadb.sh"
. "$root/scripts/lib/demo.sh"
run() {
  env -i PATH="$PATH" HOME="$work" STATION="$1" DISPLAY=:stand-in bash -c \
    'set -e; . "$1/scripts/lib/mariadb.sh"; . "$1/scripts/lib/demo.sh"; demo_run "$1" "$2/demo" "$2/station"' run "$root" "$work" \
    >"$work/$1.log" 2>&1
  echo $? >"$work/$1.rc"
}
waitfor() { local i; for i in $(seq 1 1200); do [ -e "$1" ] && return 0; sleep 0.1; done; echo "timed out waiting for $1"; cat "$work"/*.log; exit 1; }
up() { mariadb-admin --no-defaults --socket="$work/demo/db/mysqld.sock" -uroot ping >/dev/null 2>&1; }
port() { grep -o '127.0.0.1:[0-9]*' "$work/$1.log" | cut -d: -f2; }

run a &
waitfor "$work/a.open"
run b &
waitfor "$work/b.open"
grep -q "Joining the demo database server" "$work/b.log" || { echo "the second run did not join"; cat "$work/b.log"; exit 1; }
[ "$(port a)" = "$(port b)" ] || { echo "ports differ: $(port a) $(port b)"; exit 1; }
grep -q "O operador demo já existe." "$work/b.log" || { echo "the second run's operator check failed"; cat "$work/b.log"; exit 1; }
# The stored bytes are the scripts' own UTF-8, each accent once.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }
for check in "plano_vendas nome idPlanoVenda=1 À vista" "pessoas razaoSocial idPessoa=4 João Pedro Lima" \
             "cidades cidade codCidade='3550308' São Paulo" "empresa cidade 1=1 São Paulo"; do
  read -r tabela coluna onde valor <<<"$check"
  stored=$(db_root "$work/demo/db" nerp_demo -N -e "SELECT HEX($coluna) FROM $tabela WHERE $onde")
  [ "$stored" = "$(hex "$valor")" ] || { echo "$tabela.$coluna is $stored, not the bytes of '$valor' ($(hex "$valor"))"; exit 1; }
done
# Every product the demo sells has its stock row in each location, or the item form does not list it.
semEstoque=$(db_root "$work/demo/db" nerp_demo -N -e "SELECT GROUP_CONCAT(p.idProduto) FROM produtos p CROSS JOIN estoque e
  WHERE p.status = 'A' AND NOT EXISTS (SELECT 1 FROM estoque_multiplo m WHERE m.idProduto = p.idProduto AND m.idEstoque = e.idEstoque)")
[ "$semEstoque" = NULL ] || { echo "products without a stock row in a location: $semEstoque"; exit 1; }
# The operator command linked the demo operator to seller 10, its own password releasing both.
setor=$(db_root "$work/demo/db" nerp_demo -N -e "SELECT CONCAT_WS(' ', s.idPessoa, s.liberaCliente, s.liberaDesconto)
  FROM setores_por_operador s JOIN acesso_operadores a ON a.idOperador = s.idOperador WHERE a.login = 'demo'")
[ "$setor" = "10 1 1" ] || { echo "the demo operator's seller link is '$setor'"; exit 1; }
# Each run shows the support code beside the login: the one the station's lock takes today.
codigo=$(NERP_HOME="$work/demo/home" "$nerp_real" --codigo-suporte)
[[ "$codigo" =~ ^[0-9]{6}$ ]] || { echo "no support code: $codigo"; exit 1; }
for s in a b; do
  grep -qF "Demo login: demo, password: nuvora. Support code of the day (Configurações): $codigo." "$work/$s.log" ||
    { echo "run $s does not show the support code $codigo"; cat "$work/$s.log"; exit 1; }
done

touch "$work/a.close"  # the starter's station closes first: the server stays for the other one
sleep 2
up || { echo "the server stopped under the second station"; exit 1; }
[ ! -e "$work/a.rc" ] || { echo "the starter ended while a station was open"; exit 1; }
grep -q "it stops when the last one closes" "$work/a.log" || { echo "the starter did not say why it waits"; exit 1; }

touch "$work/b.close"
waitfor "$work/b.rc"
waitfor "$work/a.rc"
[ "$(cat "$work/a.rc")" = 0 ] && [ "$(cat "$work/b.rc")" = 0 ] || { echo "a run failed"; cat "$work"/*.log; exit 1; }
if up; then echo "the server is still up after the last station"; exit 1; fi
echo "2 stations shared one demo server; it stopped after the last one."
