#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on a local database.
#
# Unless a server is named (SORVANTECA_SERVIDOR and/or SORVANTECA_PORTA), it starts a private
# MariaDB server of its own, with its data in the user's data folder, on a port of its own
# (SORVANTECA_PORTA_PRIVADA, 33406 by default; the next free one when taken), and never
# connects to any other server. On that server root gets the installation's default password
# of the setup tool (padroes.ini SenhaBancoInstalador), which Brotaven offers, and the program
# gets an account of its own with the program's default password (SenhaBanco).
# A server that is named is only written into Pele.ini: nothing is changed on it.
#
#   executa.sh para   stops the private server started by an earlier run, and nothing else.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
dados="${XDG_DATA_HOME:-$HOME/.local/share}/sorvanteca/mariadb"
if [ "${1:-}" = para ]; then
  if [ -f "$dados/mysql.pid" ]; then
    bash tests/support/servidor-teste.sh stop "$dados"
    echo "Servidor privado parado ($dados)."
  else
    echo "Nenhum servidor privado em execução ($dados)."
  fi
  exit 0
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF > /dev/null
ninja -C build
bin="$raiz/build/bin"
ini="$bin/Pele.ini"
marca="; escrito por scripts/executa.sh"
BANCO=sorvantec
padrao() { sed -n "s/^$1=//p" padroes.ini | head -n1; }

if [ -n "${SORVANTECA_SERVIDOR:-}" ] || [ -n "${SORVANTECA_PORTA:-}" ]; then
  SERVIDOR=${SORVANTECA_SERVIDOR:-127.0.0.1}
  PORTA=${SORVANTECA_PORTA:-3306}
  if [ ! -f "$ini" ] || grep -qxF "$marca" "$ini"; then
    printf '%s\n[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nServidor=%s\nServer=%s\nDatabase=%s\nPorta=%s\n' \
      "$marca" "$SERVIDOR" "$SERVIDOR" "$BANCO" "$PORTA" > "$ini"
  fi
else
  SENHA_ROOT=$(padrao SenhaBancoInstalador)
  SENHA_PROGRAMA=$(padrao SenhaBanco)
  bash tests/support/servidor-teste.sh keep "$dados" "${SORVANTECA_PORTA_PRIVADA:-33406}"
  PORTA=$(cat "$dados/porta")
  # Only through the socket of the server just started, never a port another server may hold.
  sql() { mariadb --no-defaults -S "$dados/mysql.sock" -uroot "$@"; }
  # root's password: new server (none), or the one an earlier run gave.
  entrou=nenhuma
  for s in "$SENHA_ROOT" "$SENHA_PROGRAMA" ""; do
    if sql --password="$s" -e 'select 1' > /dev/null 2>&1; then entrou=$s; break; fi
  done
  if [ "$entrou" = nenhuma ]; then
    echo "O servidor privado em $dados não aceitou a senha de root." >&2
    exit 1
  fi
  sql --password="$entrou" -e "ALTER USER 'root'@'localhost' IDENTIFIED BY '$SENHA_ROOT';
    CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '$SENHA_ROOT';
    ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$SENHA_ROOT';
    GRANT ALL ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
    CREATE USER IF NOT EXISTS 'sorvanteca'@'127.0.0.1' IDENTIFIED BY '$SENHA_PROGRAMA';
    ALTER USER 'sorvanteca'@'127.0.0.1' IDENTIFIED BY '$SENHA_PROGRAMA';
    GRANT ALL ON \`$BANCO\`.* TO 'sorvanteca'@'127.0.0.1';"
  if ! sql --password="$SENHA_ROOT" -e "use $BANCO" > /dev/null 2>&1; then
    sql --password="$SENHA_ROOT" -e "CREATE DATABASE $BANCO"
    for s in criar1_banco_de_dados criar2_indexes criar3_autoincrement criar4_povoa_inicial; do
      sql --password="$SENHA_ROOT" --force "$BANCO" < "setup_tool/sql/$s.sql" > /dev/null 2>&1 || true
    done
  fi
  # Pele.ini points both programs at this server, without any password: each program offers
  # its installation default, which is the one given above.
  if [ ! -f "$ini" ] || { grep -qxF "$marca" "$ini" && ! grep -qx "Porta=$PORTA" "$ini"; }; then
    printf '%s\n[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nServidor=127.0.0.1\nServer=127.0.0.1\nDatabase=%s\nPorta=%s\nUsuario=sorvanteca\nUserID=root\n' \
      "$marca" "$BANCO" "$PORTA" > "$ini"
  elif ! grep -qxF "$marca" "$ini"; then
    echo "Pele.ini em $bin não foi escrito por este comando: ele foi mantido como está." >&2
  fi
fi
if [ -x "$bin/Quintarelo" ]; then exec "$bin/Quintarelo"; else exec "$bin/Brotaven"; fi
