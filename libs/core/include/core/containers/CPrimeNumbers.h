#pragma once
// Picks hash-map bucket counts: the smallest prime not below a requested size.

class CPrimeNumbers
{
public:
    // Every prime from 2 to 2069, ascending.
    static const int PRIME_COUNT = 312;
    static const unsigned int PRIMES[PRIME_COUNT];

    // The smallest prime >= n for n up to 4280760 (2069 squared, less one); above that the
    // table cannot prove primality and 2069 is returned.
    static unsigned int GetLargerPrime(unsigned int n);
};
