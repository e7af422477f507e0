# Recomputes the relative standard errors of se.def from the work records: per break
# combination (every mix of a sector or "Z" and a state or "ZZ"), per stratum s and
# sub-sample k the estimate y_sk with MULT / 100, per stratum the combined estimate
# y_s with MULT / 200 where NSC is above KVQ (else / 100); then
#   total:  100 sqrt(sum_s sum_k (y_sk - y_s)^2 / D_s) / Y,   Y = sum_s y_s,
#   ratio:  100 sqrt(sum_s sum_k ((w_sk - w_s)/W - (p_sk - p_s)/P)^2 / D_s),
# D_s = n_s (n_s - 1), or 1 for a single sub-sample. Prints one line per combination:
# sector, state and the four figures with two decimals.
{
  sex = substr($0, 34, 1) + 0
  if (!(sex < 3)) next
  sector = substr($0, 8, 1); state = substr($0, 9, 2)
  stra = substr($0, 11, 2); ss = substr($0, 13, 1)
  kvq = substr($0, 18, 3) + 0; nsc = substr($0, 21, 3) + 0
  mult = substr($0, 24, 10) + 0; wage = substr($0, 40, 8) + 0
  m1 = mult / 100; m2 = mult / (nsc > kvq ? 200 : 100)
  split(sector " Z", secs, " "); split(state " ZZ", sts, " ")
  for (a = 1; a <= 2; a++) for (b = 1; b <= 2; b++) {
    c = secs[a] " " sts[b]; combo[c] = 1
    sk = c SUBSEP stra SUBSEP ss; s = c SUBSEP stra
    if (!(sk in seen)) { seen[sk] = 1; subs[s]++ }
    strata[s] = 1
    p1[sk] += m1; w1[sk] += wage * m1; n1[sk] += (sex == 1) * m1
    p2[s] += m2; w2[s] += wage * m2; n2[s] += (sex == 1) * m2
    P[c] += m2; W[c] += wage * m2; N[c] += (sex == 1) * m2
  }
}
function q(d, e) { return e == 0 ? 0 : d / e }
END {
  for (sk in seen) {
    split(sk, k, SUBSEP); c = k[1]; s = c SUBSEP k[2]
    n = subs[s]; D = n <= 1 ? 1 : n * (n - 1)
    dp = q(p1[sk] - p2[s], P[c]); dw = q(w1[sk] - w2[s], W[c]); dn = q(n1[sk] - n2[s], N[c])
    sp[c] += dp * dp / D; sw[c] += dw * dw / D; sn[c] += dn * dn / D
    sr[c] += (dw - dp) * (dw - dp) / D
  }
  for (c in combo)
    printf "%s %.2f %.2f %.2f %.2f\n", c, 100 * sqrt(sp[c]), 100 * sqrt(sw[c]),
           100 * sqrt(sn[c]), 100 * sqrt(sr[c])
}
