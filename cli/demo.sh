#!/bin/bash
# A short demonstration of steamcalc: a small saturation table of water and a
# few states of steam, through the same worksheet functions the host calls.
set -euo pipefail
tool=${1:-build/release/steamcalc}

echo "Saturated water and steam"
printf '%8s %11s %11s %11s %9s %9s %8s %8s\n' \
  "t [C]" "p [MPa]" "v' [m3/kg]" "v'' [m3/kg]" "h' [kJ/kg]" "h''" "s'" "s''"
for t in 0.01 25 50 100 150 200 250 300 350 374; do
  # One batch per row: the lines' answers come back in order.
  mapfile -t r < <(printf '%s\n' "pSat $t" "v1Sat $t" "v2Sat $t" "h1Sat $t" "h2Sat $t" \
    "s1Sat $t" "s2Sat $t" | "$tool" batch)
  printf '%8s %11.6g %11.6g %11.6g %9.2f %9.2f %8.4f %8.4f\n' "$t" "${r[@]}"
done
echo
echo "Steam at 10 MPa, 500 C:"
printf '  h = %s kJ/kg, s = %s kJ/(kg K), v = %s m3/kg\n' \
  "$("$tool" h_tp 500 10)" "$("$tool" s_tp 500 10)" "$("$tool" v_tp 500 10)"
echo "Expanded at constant entropy to 0.01 MPa:"
s=$("$tool" s_tp 500 10 --digits 17)
printf '  t = %s C, h = %s kJ/kg, dryness x = %s\n' \
  "$("$tool" t_ps 0.01 "$s")" "$("$tool" h_ps 0.01 "$s")" "$("$tool" x_ps 0.01 "$s")"
echo
echo "The turbine inlet at 16.5 MPa, 3404.75 kJ/kg, a precise state:"
"$tool" state p=16.5 h=3404.75 | sed 's/^/  /'
echo
echo "Enthalpy in kJ/kg over a grid, as CSV:"
"$tool" table h_tp t=300:500:100 p=1,10 --digits 6 | sed 's/^/  /'
echo
echo "Try:  $tool list"
echo "      $tool help t_ph"
echo "      $tool t_ph 1 3000 --digits 8"
echo "      $tool state h=3000 s=7 --json"
echo "      printf 'pSat 100\\nh_tp 300 1\\n' | $tool batch"
