#!/usr/bin/env bash
# Checks the C++ sources the repository tracks (*.cpp and *.h under src/, tests/, bench/ and
# db/tools/; every such file when the tree is not a git checkout) against the project's .clang-format and lists every file that differs. Nothing is
# changed; `clang-format -i <file>` formats one. Run by ctest as the entry Formato.ClangFormat.
#
# Exit: 0 all formatted, 1 some file differs, 77 (ctest's "Not Run") when clang-format is missing
# outside CI; on the CI machine (CI=true) a missing clang-format fails.
set -euo pipefail
cd "$(dirname "$0")/.."

formatador=""
for candidato in clang-format-14 clang-format; do
  if command -v "$candidato" >/dev/null; then
    formatador=$candidato
    break
  fi
done
if [ -z "$formatador" ]; then
  echo "clang-format ausente: scripts/install-deps.sh o instala"
  case "${CI:-}" in true | TRUE | True | 1) exit 1 ;; esac
  exit 77
fi

pastas=(src tests bench db/tools)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  padroes=()
  for pasta in "${pastas[@]}"; do padroes+=("$pasta/*.cpp" "$pasta/*.h"); done
  mapfile -d '' arquivos < <(git ls-files -z -- "${padroes[@]}")
else # a copy of the tree without its history
  mapfile -d '' arquivos < <(find "${pastas[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if [ ${#arquivos[@]} -eq 0 ]; then
  echo "nenhum arquivo C++ encontrado em ${pastas[*]}"
  exit 1
fi

# One formatter per batch of files, each reporting only whether a file would change (its first
# difference): a process per file costs three times the work on a machine of two cores.
saida=$(mktemp)
trap 'rm -f "$saida"' EXIT
if ! printf '%s\0' "${arquivos[@]}" | xargs -0 -n 80 -P "$(nproc)" \
  "$formatador" --style=file --dry-run --ferror-limit=1 2>"$saida"; then
  echo "$formatador falhou:"
  grep -v 'code should be clang-formatted' "$saida" | head -20
  exit 1
fi
diferentes=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' "$saida" | sort -u)

if [ -n "$diferentes" ]; then
  echo "$(printf '%s\n' "$diferentes" | wc -l) de ${#arquivos[@]} arquivos fora do .clang-format ($("$formatador" --version)):"
  printf '%s\n' "$diferentes" | sed 's/^/  /'
  echo "Formate-os com: clang-format -i <arquivo>"
  exit 1
fi
echo "${#arquivos[@]} arquivos de acordo com o .clang-format ($("$formatador" --version))"
