#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on a local database.
# When no MySQL server answers on 127.0.0.1:$PORTA, a private MariaDB server is started
# for this user, with its data in the user's data folder.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF > /dev/null
ninja -C build
bin="$raiz/build/bin"

PORTA=${SORVANTECA_PORTA:-3306}
BANCO=sorvantec
SENHA_ROOT=$(sed -n 's/^SenhaBanco=//p' padroes.ini | head -n1)
dados="${XDG_DATA_HOME:-$HOME/.local/share}/sorvanteca/mariadb"
if ! mariadb-admin --no-defaults -h127.0.0.1 -P"$PORTA" -uroot --password="$SENHA_ROOT" ping > /dev/null 2>&1 \
   && ! mariadb-admin --no-defaults -h127.0.0.1 -P"$PORTA" -uroot ping > /dev/null 2>&1; then
  bash tests/support/servidor-teste.sh keep "$dados" "$PORTA"
fi
sock="$dados/mysql.sock"
cliente=(mariadb --no-defaults -h127.0.0.1 -P"$PORTA" -uroot)
if "${cliente[@]}" -e 'select 1' > /dev/null 2>&1; then
  # A private server just made: give root the installation's default password.
  "${cliente[@]}" -e "ALTER USER 'root'@'localhost' IDENTIFIED BY '$SENHA_ROOT'"
fi
cliente+=(--password="$SENHA_ROOT")
if ! "${cliente[@]}" -e "use $BANCO" > /dev/null 2>&1; then
  "${cliente[@]}" -e "CREATE DATABASE $BANCO"
  for s in criar1_banco_de_dados criar2_indexes criar3_autoincrement criar4_povoa_inicial; do
    "${cliente[@]}" --force "$BANCO" < "setup_tool/sql/$s.sql" > /dev/null 2>&1 || true
  done
fi
if [ ! -f "$bin/Pele.ini" ]; then
  printf '[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nServidor=127.0.0.1\nServer=127.0.0.1\nDatabase=%s\nPorta=%s\nUsuario=root\nUserID=root\n' \
    "$BANCO" "$PORTA" > "$bin/Pele.ini"
fi
if [ -x "$bin/Quintarelo" ]; then exec "$bin/Quintarelo"; else exec "$bin/Brotaven"; fi
